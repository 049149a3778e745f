// Workers that draw the Pictures panel's thumbnails, one fewer than the
// machine's cores (the page's own drawing keeps one), each a whole picture
// at a time; the latest asked for is drawn first, so the tiles in view come
// before the ones scrolled past.

// The base picture shrunk five times each way: 156 x 110.
export const ThumbnailFactor = 5;

export class ThumbnailPool {
    constructor() {
        this.size = Math.max(1, (navigator.hardwareConcurrency ?? 2) - 1);
        this.workers = [];
        this.idle = [];
        this.waiting = [];
        this.nextId = 0;
    }

    // The thumbnail's { width, height, pixels }, or null for a recipe the
    // generator cannot draw.
    Draw(recipe) {
        return new Promise((resolve) => {
            this.waiting.push({ recipe, resolve });
            this.Next();
        });
    }

    // Drops what has not started: the panel has closed.
    Clear() {
        for (const { resolve } of this.waiting) resolve(null);
        this.waiting = [];
    }

    Next() {
        if (this.waiting.length === 0) return;
        if (this.idle.length === 0 && this.workers.length < this.size) {
            const worker = new Worker("drawing_worker.js");
            this.workers.push(worker);
            this.idle.push(worker);
        }
        const worker = this.idle.pop();
        if (worker === undefined) return;
        const { recipe, resolve } = this.waiting.pop();
        const id = ++this.nextId;
        worker.onmessage = (event) => {
            if (event.data.id !== id) return;
            resolve(event.data.type === "thumbnail" ? event.data : null);
            this.idle.push(worker);
            this.Next();
        };
        worker.postMessage({ id, type: "thumbnail", recipe: { ...recipe, repaints: undefined }, factor: ThumbnailFactor });
    }
}
