// The pictures kept in this browser (Keep, Ctrl+D) and the ones drawn here
// lately, in the browser's own storage (IndexedDB), each bounded as the
// window bounds its favourites and history. Each entry is keyed by its
// favourites text ("1000 xi"), so a picture is kept once.

import { EntryText } from "./favourites_file.js";

export const MaxPictures = 100000;
const Kept = "kept";
const Recent = "recent";

function Done(request) {
    return new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
    });
}

function Finished(transaction) {
    return new Promise((resolve, reject) => {
        transaction.oncomplete = () => resolve();
        transaction.onerror = () => reject(transaction.error);
        transaction.onabort = () => reject(transaction.error ?? new Error("the storage refused the change"));
    });
}

export class PictureStore {
    constructor(database) {
        this.database = database;
    }

    // Throws where the browser keeps no storage for the page (a private
    // window of some browsers).
    static async Open() {
        const request = indexedDB.open("selvanto", 1);
        request.onupgradeneeded = () => {
            request.result.createObjectStore(Kept, { keyPath: "key" });
            request.result.createObjectStore(Recent, { keyPath: "key" }).createIndex("time", "time");
        };
        return new PictureStore(await Done(request));
    }

    async Has(entry) {
        const transaction = this.database.transaction(Kept);
        return (await Done(transaction.objectStore(Kept).count(EntryText(entry)))) > 0;
    }

    // Keeps entries not kept yet, up to the bound, in one change: all or,
    // when the storage is full, none. Answers how many were new.
    async Keep(entries) {
        const transaction = this.database.transaction(Kept, "readwrite");
        const store = transaction.objectStore(Kept);
        let count = await Done(store.count());
        let added = 0;
        for (const entry of entries) {
            const key = EntryText(entry);
            if (count >= MaxPictures) break;
            if ((await Done(store.count(key))) > 0) continue;
            store.add({ ...entry, key });
            count += 1;
            added += 1;
        }
        await Finished(transaction);
        return added;
    }

    async Forget(entry) {
        const transaction = this.database.transaction(Kept, "readwrite");
        transaction.objectStore(Kept).delete(EntryText(entry));
        await Finished(transaction);
    }

    // Oldest first, as the window's favourites file lists them.
    async Kept() {
        const entries = await Done(this.database.transaction(Kept).objectStore(Kept).getAll());
        return entries.sort((a, b) => a.time - b.time);
    }

    // A picture drawn again moves to the end; the oldest go at the bound.
    async Remember(entry) {
        const transaction = this.database.transaction(Recent, "readwrite");
        const store = transaction.objectStore(Recent);
        store.put({ ...entry, key: EntryText(entry) });
        const count = await Done(store.count());
        if (count > MaxPictures) {
            const cursor = store.index("time").openCursor();
            let excess = count - MaxPictures;
            cursor.onsuccess = () => {
                if (cursor.result === null || excess-- <= 0) return;
                cursor.result.delete();
                cursor.result.continue();
            };
        }
        await Finished(transaction);
    }

    // Newest first.
    async Recent(limit) {
        const entries = [];
        const transaction = this.database.transaction(Recent);
        const cursor = transaction.objectStore(Recent).index("time").openCursor(null, "prev");
        await new Promise((resolve, reject) => {
            cursor.onsuccess = () => {
                if (cursor.result === null || entries.length >= limit) return resolve();
                entries.push(cursor.result.value);
                cursor.result.continue();
            };
            cursor.onerror = () => reject(cursor.error);
        });
        return entries;
    }
}
