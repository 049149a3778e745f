// The Pictures panel: the kept pictures and the ones drawn lately on this
// device as thumbnails, each a button that opens its picture. A thumbnail
// is drawn once its tile comes into view.

import { ThumbnailPool } from "./thumbnail_pool.js";

// How many recent pictures the panel shows.
const RecentShown = 200;

export class PicturesPanel {
    // open(entry) opens a picture; name(entry) is its label.
    constructor(dialog, store, open, name) {
        this.dialog = dialog;
        this.store = store;
        this.open = open;
        this.name = name;
        this.pool = new ThumbnailPool();
        this.observer = new IntersectionObserver((seen) => this.OnSeen(seen), { root: dialog });
        dialog.addEventListener("close", () => {
            this.pool.Clear();
            this.observer.disconnect();
        });
    }

    async Show() {
        const [kept, recent] = await Promise.all([this.store.Kept(), this.store.Recent(RecentShown)]);
        this.Fill(this.dialog.querySelector("#kept-pictures"), kept.reverse());
        this.Fill(this.dialog.querySelector("#recent-pictures"), recent);
        if (!this.dialog.open) this.dialog.showModal();
    }

    Fill(list, entries) {
        list.replaceChildren(...entries.map((entry) => {
            const tile = document.createElement("button");
            tile.type = "button";
            tile.className = "tile";
            const thumbnail = tile.appendChild(document.createElement("canvas"));
            thumbnail.width = 156;
            thumbnail.height = 110;
            tile.appendChild(document.createElement("span")).textContent = this.name(entry);
            tile.title = this.name(entry);
            tile.entry = entry;
            tile.addEventListener("click", () => {
                this.dialog.close();
                this.open(entry);
            });
            this.observer.observe(tile);
            return tile;
        }));
    }

    OnSeen(seen) {
        for (const { target, isIntersecting } of seen) {
            if (!isIntersecting || target.drawing) continue;
            target.drawing = true;
            this.observer.unobserve(target);
            this.pool.Draw(target.entry).then((thumbnail) => {
                if (thumbnail === null) return;
                target.querySelector("canvas").getContext("2d").putImageData(
                    new ImageData(new Uint8ClampedArray(thumbnail.pixels), thumbnail.width, thumbnail.height), 0, 0);
                target.dataset.drawn = "";
            });
        }
    }
}
