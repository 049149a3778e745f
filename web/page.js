// The page: the window's picture and check boxes filling the browser's
// window, the address that names the picture shown, the menu, the keys and
// dropped files. The drawing runs in a worker (drawing_worker.js), reading
// and writing files in another (file_worker.js); this thread only paints
// what they hand over and routes events.

import { PictureAddress, PictureName, RecipeFromAddress, MillisecondsPerDay } from "./picture_address.js";
import { LargestFittingScale, MinScale } from "./picture_scale.js";
import { PageTexts } from "./page_texts.js";
import { FavouritesText, ParseFavourites } from "./favourites_file.js";
import { MaxPictures, PictureStore } from "./picture_store.js";
import { PicturesPanel } from "./pictures_panel.js";
import { SelvantoVersion } from "./version.js";

const canvas = document.getElementById("picture");
const context = canvas.getContext("2d");
const pageArea = document.getElementById("window");
const options = document.getElementById("options");
const extraBox = document.getElementById("extra");
const intensifyBox = document.getElementById("intensify");
const messageLine = document.getElementById("message");
const menu = document.getElementById("menu");
const menuButton = document.getElementById("menu-button");
const savePictureItem = document.getElementById("save-picture");
const keysBox = document.getElementById("keys");
const reloadButton = document.getElementById("reload");
const picturesBox = document.getElementById("pictures");
const importFile = document.getElementById("import-file");
const texts = PageTexts(navigator.languages ?? [navigator.language]);
const touch = matchMedia("(pointer: coarse)").matches;

// The page's state, for whoever watches it (the tests among them):
// data-state is "drawing", "finished" or "failed" (the module cannot be
// loaded), data-address names the latest finished picture, data-area is the
// page's area in device pixels that picture fills, data-finished counts the
// pictures finished, data-repaint is the repaint of the growing picture
// shown last and data-grown how many of its repaints were shown before it
// finished, data-milliseconds the drawing time of the latest finished
// picture, data-handovers how often and for how long its drawing stopped to
// hand the growing picture over.
const state = document.body.dataset;
state.finished = "0";

// A worker draws one picture at a time. A new picture while one grows ends
// that worker and takes the spare, whose module is already loaded; so does
// the picture after a large one, whose worker is ended once it has
// finished. The next spare is made once a picture has finished, so that
// loading it never slows a picture down.
let drawing = null;
let drawingBusy = false;
let spare = null;
let nextId = 0;
let shownId = 0;
let shown = null; // the recipe of the picture shown or growing
let finished = null; // the picture shown, once finished: { recipe, params, width, height, pixels }
let pendingRepaint = null;
const answers = new Map();
let files = null;
// The page's area in device pixels, as the canvas's backing store counts
// them, and the size of the picture shown in it.
let area = { width: 0, height: 0 };
let picture = { width: 780, height: 550 };
let paintings = 0;
let settling = null;
// The browser's storage of kept and recent pictures, once open; null where
// the browser refuses it, and storageFault then says why.
let store = null;
let storageFault = null;
let panel = null;
// A worker that has drawn a picture of more bytes than this is ended.
const LargeWorkerBytes = 32 * 1024 * 1024;
// How long a resize must have stopped before the picture is drawn again.
const SettleMilliseconds = 250;

function Say(text) {
    messageLine.textContent = text;
}

function Fail(text) {
    Say(text);
    state.state = "failed";
}

function NewWorker() {
    const worker = new Worker("drawing_worker.js");
    worker.onmessage = (event) => OnWorkerMessage(event.data);
    worker.onerror = (event) => {
        event.preventDefault();
        Fail(texts.moduleMissing(event.message || "selvanto.js"));
    };
    return worker;
}

function Spare() {
    if (spare === null) spare = NewWorker();
    return spare;
}

// Asks a worker and waits for the answer with the same id.
function Ask(worker, message, transfer = []) {
    const id = ++nextId;
    return new Promise((resolve) => {
        answers.set(id, resolve);
        worker.postMessage({ id, ...message }, transfer);
    });
}

function Answer(message) {
    const resolve = answers.get(message.id);
    answers.delete(message.id);
    resolve(message);
}

function FileWorker() {
    if (files === null) {
        files = new Worker("file_worker.js", { type: "module" });
        files.onmessage = (event) => Answer(event.data);
    }
    return files;
}

// Asks the spare worker whether the generator can draw the recipe: null, or
// what is wrong with it.
async function Check(recipe) {
    return (await Ask(Spare(), { type: "check", recipe })).fault;
}

// ---- Layout ----

// The scale a recipe is drawn at: its own, or the largest that fits the page.
function DrawnScale(recipe) {
    return recipe.scale ?? LargestFittingScale(area.width, area.height) ?? MinScale;
}

// One picture pixel to one device pixel, centred on whole device pixels;
// a picture larger than the page is shrunk whole, on a canvas of the size
// it is shown at, so that the page does not hold the large picture twice.
function Layout() {
    const ratio = devicePixelRatio;
    const shrink = Math.min(1, area.width / picture.width, area.height / picture.height);
    const width = Math.max(1, Math.round(picture.width * shrink));
    const height = Math.max(1, Math.round(picture.height * shrink));
    const left = Math.floor((area.width - width) / 2);
    const top = Math.floor((area.height - height) / 2);
    Object.assign(canvas.style, {
        left: `${left / ratio}px`, top: `${top / ratio}px`,
        width: `${width / ratio}px`, height: `${height / ratio}px`,
    });
    options.style.right = `${(area.width - left - width) / ratio}px`;
    options.style.top = `${top / ratio}px`;
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        if (finished !== null) Paint(finished.width, finished.height, finished.pixels);
    }
}

// As the browser rounds a canvas's backing store. (Chromium's emulated
// screens leave devicePixelContentBoxSize in CSS pixels.)
function MeasureArea(entry) {
    area = {
        width: Math.round(entry.contentRect.width * devicePixelRatio),
        height: Math.round(entry.contentRect.height * devicePixelRatio),
    };
}

// A picture drawn at the page's scale is drawn again at the new one once
// the resizing has stopped; until then it is shown as it is.
function OnResize(entries) {
    MeasureArea(entries[entries.length - 1]);
    Layout();
    clearTimeout(settling);
    settling = setTimeout(() => {
        if (shown !== null && shown.scale === null && DrawnScale(shown) !== shown.drawnScale)
            StartPicture({ ...shown, draws: shown.seed !== null ? null : shown.draws }, "keep");
    }, SettleMilliseconds);
}

// ---- Drawing ----

// Paints a picture's pixels; when is called once they are on the canvas
// (at once, unless the picture is shrunk).
function Paint(width, height, pixels, when = () => {}) {
    if (picture.width !== width || picture.height !== height) {
        picture = { width, height };
        Layout();
    }
    const image = new ImageData(new Uint8ClampedArray(pixels), width, height);
    const painting = ++paintings;
    if (canvas.width === width && canvas.height === height) {
        context.putImageData(image, 0, 0);
        return when();
    }
    createImageBitmap(image, { resizeWidth: canvas.width, resizeHeight: canvas.height, resizeQuality: "high" }).then((bitmap) => {
        if (painting === paintings) context.drawImage(bitmap, 0, 0);
        bitmap.close();
        when();
    });
}

function PaintPendingRepaint() {
    if (pendingRepaint === null) return;
    const { width, height, pixels, repaint } = pendingRepaint;
    pendingRepaint = null;
    state.repaint = String(repaint);
    state.grown = String(Number(state.grown) + 1);
    Paint(width, height, pixels, () => ReturnBuffer(pixels));
}

// The worker fills a buffer it gets back faster than a new one.
function ReturnBuffer(pixels) {
    if (drawingBusy) drawing.postMessage({ type: "return", pixels }, [pixels]);
}

function OnWorkerMessage(message) {
    if (message.type === "checked") return Answer(message);
    if (message.type === "failed") return Fail(texts.moduleMissing(message.fault));
    if (message.id !== shownId) return;
    if (message.type === "repaint") {
        if (pendingRepaint === null) requestAnimationFrame(PaintPendingRepaint);
        else ReturnBuffer(pendingRepaint.pixels);
        pendingRepaint = message;
    } else if (message.type === "finished") {
        pendingRepaint = null;
        drawingBusy = false;
        Paint(message.width, message.height, message.pixels);
        state.repaint = String(message.params.repaints);
        finished = { recipe: shown, params: message.params, width: message.width, height: message.height, pixels: message.pixels };
        savePictureItem.disabled = false;
        state.milliseconds = message.milliseconds.toFixed(1);
        state.handovers = `${message.handovers} in ${message.handingMilliseconds.toFixed(1)} ms`;
        state.address = location.hash;
        state.area = `${area.width}x${area.height}`;
        state.finished = String(Number(state.finished) + 1);
        state.state = "finished";
        Remember();
        ShowNextSlideLater();
        // A large picture's worker is ended, as its memory cannot shrink;
        // a smaller one's draws on, its code already optimised.
        if (message.pixels.byteLength > LargeWorkerBytes) {
            drawing.terminate();
            drawing = null;
        }
        Spare();
    } else if (message.type === "rejected") {
        drawingBusy = false;
        Say(texts.cannotBeDrawn(message.fault));
        state.state = "finished";
    }
}

// how: "push" adds the picture to the tab's history, "replace" names it in
// place of the address, "keep" leaves the address, which already names it.
function StartPicture(recipe, how) {
    const address = PictureAddress(recipe);
    if (how === "push" && location.hash !== address) history.pushState(null, "", location.pathname + address);
    else if (how !== "keep") history.replaceState(null, "", location.pathname + address);
    if (drawingBusy) drawing.terminate();
    if (drawingBusy || drawing === null) {
        drawing = Spare();
        spare = null;
    }
    shownId = ++nextId;
    clearTimeout(slideshowTimer);
    drawingBusy = true;
    pendingRepaint = null;
    finished = null;
    shown = { ...recipe, drawnScale: DrawnScale(recipe) };
    savePictureItem.disabled = true;
    state.state = "drawing";
    state.repaint = "0";
    state.grown = "0";
    drawing.postMessage({ id: shownId, type: "draw", recipe: { ...recipe, scale: shown.drawnScale, repaints: undefined } });
}

function TickBoxes(recipe) {
    extraBox.checked = recipe.extra;
    intensifyBox.checked = recipe.intensify;
}

// A new picture from the boxes, seeded as the window seeds it: the UTC time
// of day in milliseconds; at the page's scale.
function StartNewPicture(how = "push") {
    Say("");
    StartPicture({
        seed: Date.now() % MillisecondsPerDay,
        draws: null,
        extra: extraBox.checked,
        intensify: intensifyBox.checked,
        scale: null,
    }, how);
}

// The picture the address names, if it can be drawn; otherwise one line
// says why, and the address goes back to naming the picture shown, or a
// page that shows nothing yet starts a new picture. An address written
// with "?" in place of "#" is taken too.
async function StartAddressedPicture(how) {
    const written = location.hash !== "" ? location.hash : location.search;
    let recipe = null;
    let fault = null;
    try {
        recipe = RecipeFromAddress(written);
    } catch (error) {
        fault = error instanceof URIError ? texts.addressNotEncoded : error.message;
    }
    if (recipe !== null) {
        const shownBefore = shownId;
        const generatorFault = await Check(recipe);
        // A click while the address was being checked has started a newer
        // picture, and the latest thing asked for is what the page shows.
        if (shownId !== shownBefore) return;
        if (generatorFault !== null) fault = texts.addressNamesNoPicture(generatorFault);
    }
    if (fault !== null || recipe === null) {
        if (shown === null) StartNewPicture("replace");
        else history.replaceState(null, "", location.pathname + PictureAddress(shown));
        if (fault !== null) Say(fault);
        return;
    }
    Say("");
    TickBoxes(recipe);
    StartPicture(recipe, written === location.search ? "replace" : how);
}

// ---- Files ----

// A dropped picture is drawn again at the page's scale.
async function OpenPictureFile(file) {
    const answer = await Ask(FileWorker(), { type: "read", file });
    let fault = answer.fault ?? answer.error ?? null;
    if (fault === null) {
        const recipe = { ...answer.recipe, scale: null };
        const generatorFault = await Check(recipe);
        if (generatorFault === null) {
            if (recipe.seed !== null) recipe.draws = null;
            Say("");
            TickBoxes(recipe);
            StartPicture(recipe, "push");
            return;
        }
        fault = texts.fileCannotBeDrawn(generatorFault);
    }
    Say(texts.fileFault(file.name, fault));
}

// The finished picture as the desktop programs write it.
async function PicturePng() {
    const picture = finished;
    const answer = await Ask(FileWorker(), {
        type: "encode", width: picture.width, height: picture.height, pixels: picture.pixels.slice(0),
        software: `Selvanto ${SelvantoVersion}`, params: JSON.stringify(picture.params),
    });
    if (answer.blob === undefined) throw new Error(answer.error);
    return answer.blob;
}

async function SavePicture() {
    if (finished === null) return;
    const name = `selvanto-${PictureName(finished.recipe)}.png`;
    let blob;
    try {
        blob = await PicturePng();
    } catch (error) {
        // Browsers before CompressionStream (Safari before 16.4) cannot.
        Say(texts.notSaved(error.message));
        return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

async function CopyPicture() {
    if (finished === null) return;
    try {
        await navigator.clipboard.write([new ClipboardItem({ "image/png": PicturePng() })]);
        Say(texts.pictureCopied);
    } catch (error) {
        Say(texts.pictureNotCopied(error.message));
    }
}

// ---- Menu ----

// Below the point where there is room, else above it.
function OpenMenu(x, y, above = y) {
    menu.hidden = false;
    const page = document.documentElement;
    const left = Math.min(x, page.clientWidth - menu.offsetWidth);
    const top = y + menu.offsetHeight <= page.clientHeight ? y : above - menu.offsetHeight;
    menu.style.left = `${Math.max(0, left)}px`;
    menu.style.top = `${Math.max(0, top)}px`;
    menuButton.setAttribute("aria-expanded", "true");
    menu.querySelector("button:not(:disabled)").focus();
}

function CloseMenu() {
    if (menu.hidden) return;
    menu.hidden = true;
    menuButton.setAttribute("aria-expanded", "false");
}

async function CopyLink() {
    try {
        await navigator.clipboard.writeText(location.href);
        Say(texts.linkCopied(location.href));
    } catch {
        Say(texts.copyThisLink(location.href));
    }
}

// Where a page cannot have full screen (an iPhone's browser), the page
// installed as an app opens without the browser's bars instead.
function ToggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.fullscreenEnabled) document.documentElement.requestFullscreen().catch((error) => Say(error.message));
    else Say(texts.noFullScreen);
}

function ShowKeys() {
    CloseMenu();
    keysBox.showModal();
}

// ---- Kept and recent pictures ----

// The shown picture as the favourites keep it: its seed, or its draws.
function ShownEntry() {
    return {
        seed: shown.seed,
        draws: shown.seed !== null ? null : shown.draws,
        extra: shown.extra,
        intensify: shown.intensify,
        time: Math.floor(Date.now() / 1000),
    };
}

function EntryName(entry) {
    const origin = entry.seed !== null ? texts.seedLabel(entry.seed) : texts.drawsLabel(entry.draws.join(","));
    return origin + (entry.extra ? " x" : "") + (entry.intensify ? " i" : "");
}

async function OpenStore() {
    try {
        store = await PictureStore.Open();
        panel = new PicturesPanel(picturesBox, store, (entry) => {
            location.hash = PictureAddress({ ...entry, scale: null });
        }, EntryName);
    } catch (error) {
        storageFault = texts.noStorage(error?.message ?? String(error));
    }
}
const storeOpened = OpenStore();

// A change the storage refuses costs only itself: one line says so.
async function Stored(change) {
    await storeOpened;
    if (store === null) {
        Say(storageFault);
        return null;
    }
    try {
        return await change(store);
    } catch (error) {
        Say(texts.storageFull(error?.message ?? String(error)));
        return null;
    }
}

function Remember() {
    const entry = ShownEntry();
    storeOpened.then(() => store?.Remember(entry).catch(() => {}));
}

// Keeps the shown picture, or no longer, as Ctrl+D does in the window.
async function ToggleKept() {
    if (shown === null) return;
    const entry = ShownEntry();
    await Stored(async (pictures) => {
        if (await pictures.Has(entry)) {
            await pictures.Forget(entry);
            Say(texts.unkept);
        } else {
            Say((await pictures.Keep([entry])) === 1 ? texts.kept : texts.keptFull(MaxPictures));
        }
        state.kept = String((await pictures.Kept()).length);
    });
}

async function ShowPictures() {
    CloseMenu();
    await Stored(() => panel.Show());
}

// The kept pictures in the window's favourites file, which
// selvanto-render --favourites and the window read, named as the window
// names it (a text type would earn it a ".txt").
async function ExportKept() {
    const entries = await Stored((pictures) => pictures.Kept());
    if (entries === null) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([FavouritesText(entries)], { type: "application/octet-stream" }));
    link.download = "favourites";
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// A favourites file of the window or of another browser: lines that fail
// their checksum or name no picture are set aside and counted.
async function ImportKept(file) {
    const { entries, damaged } = ParseFavourites(await file.text());
    const drawable = [];
    for (const entry of entries) {
        if ((await Check({ ...entry, repaints: undefined })) === null) drawable.push(entry);
    }
    const added = await Stored((pictures) => pictures.Keep(drawable));
    if (added === null) return;
    Say(texts.imported(added, damaged + entries.length - drawable.length));
    state.kept = String((await store.Kept()).length);
    if (picturesBox.open) panel.Show();
}

// ---- Slideshow ----

// The pauses the menu offers, in seconds; the window's default among them.
const SlideshowPauses = [5, 10, 30, 60];
let slideshowSeconds = null;
let slideshowTimer = null;
let wakeLock = null;

// How many dull pictures in a row a slideshow passes over at most.
const DullTries = 50;
let slideWorker = null;

// The next picture is looked for while the pause runs: the first seed from
// the time it falls due whose picture is not dull, found by a worker of its
// own; it is shown when both the pause and the search are over.
function ShowNextSlideLater() {
    clearTimeout(slideshowTimer);
    if (slideshowSeconds === null) return;
    if (slideWorker === null) {
        slideWorker = new Worker("drawing_worker.js");
        slideWorker.onmessage = (event) => Answer(event.data);
    }
    const recipe = { seed: (Date.now() + slideshowSeconds * 1000) % MillisecondsPerDay, draws: null,
        extra: extraBox.checked, intensify: intensifyBox.checked, scale: null };
    const pause = new Promise((resolve) => { slideshowTimer = setTimeout(resolve, slideshowSeconds * 1000); });
    const awaited = shownId;
    Promise.all([Ask(slideWorker, { type: "fine", recipe, tries: DullTries }), pause]).then(([fine]) => {
        if (shownId !== awaited || slideshowSeconds === null) return;
        state.skipped = String(fine.skipped);
        Say("");
        StartPicture({ ...recipe, seed: fine.seed }, "push");
    });
}

// A slideshow in full screen keeps the screen awake, a screensaver on any
// system; elsewhere the screen sleeps as it would.
function KeepAwake() {
    const wanted = slideshowSeconds !== null && document.fullscreenElement !== null && document.visibilityState === "visible";
    if (wanted && wakeLock === null && "wakeLock" in navigator) {
        navigator.wakeLock.request("screen").then((lock) => {
            wakeLock = lock;
            lock.addEventListener("release", () => { wakeLock = null; });
        }, () => {});
    } else if (!wanted && wakeLock !== null) {
        wakeLock.release();
    }
}

// The pause chosen starts a slideshow, or stops the one running at it.
function ChooseSlideshow(seconds) {
    slideshowSeconds = slideshowSeconds === seconds ? null : seconds;
    for (const item of menu.querySelectorAll("[data-seconds]"))
        item.setAttribute("aria-checked", String(Number(item.dataset.seconds) === slideshowSeconds));
    state.slideshow = String(slideshowSeconds ?? "");
    if (state.state === "finished") ShowNextSlideLater();
    else clearTimeout(slideshowTimer);
    KeepAwake();
}

function AddSlideshowItems() {
    const place = document.getElementById("slideshows");
    for (const seconds of SlideshowPauses) {
        const item = document.createElement("li");
        item.setAttribute("role", "none");
        const button = item.appendChild(document.createElement("button"));
        Object.assign(button, { type: "button", id: `slideshow-${seconds}`, textContent: texts.slideshow(seconds) });
        button.setAttribute("role", "menuitemcheckbox");
        button.setAttribute("aria-checked", "false");
        button.dataset.seconds = String(seconds);
        Actions[button.id] = () => ChooseSlideshow(seconds);
        place.before(item);
    }
    place.remove();
}

// ---- Offline ----

// The service worker keeps the page's files for offline use. A new
// build's worker waits, and the message line offers to reload into it,
// so that a page never runs on the files of two builds.
async function KeepOffline() {
    if (!("serviceWorker" in navigator)) return;
    let registration;
    try {
        registration = await navigator.serviceWorker.register("service_worker.js");
    } catch {
        return; // a browser that keeps no workers for this page: it only does not work offline
    }
    const offer = (waiting) => {
        if (waiting === null || navigator.serviceWorker.controller === null) return;
        Say(texts.newVersion);
        reloadButton.hidden = false;
        reloadButton.onclick = () => waiting.postMessage("take over");
    };
    offer(registration.waiting);
    registration.addEventListener("updatefound", () => {
        const installing = registration.installing;
        installing.addEventListener("statechange", () => {
            if (installing.state === "installed") offer(installing);
        });
    });
    navigator.serviceWorker.addEventListener("controllerchange", () => {
        if (!reloadButton.hidden) location.reload();
    });
}

// ---- Texts ----

function ShowTexts() {
    document.documentElement.lang = texts.lang;
    document.title = texts.title;
    canvas.setAttribute("aria-label", texts.picture);
    menuButton.textContent = texts.menu;
    reloadButton.textContent = texts.reload;
    document.getElementById("copy-link").textContent = texts.copyLink;
    savePictureItem.textContent = texts.savePicture;
    document.getElementById("full-screen").textContent = texts.fullScreen;
    document.getElementById("keep").textContent = texts.keep;
    document.getElementById("show-pictures").textContent = texts.pictures;
    document.getElementById("pictures-title").textContent = texts.pictures;
    document.getElementById("kept-title").textContent = texts.favourites;
    document.getElementById("recent-title").textContent = texts.recent;
    document.getElementById("export-kept").textContent = texts.exportKept;
    document.getElementById("import-kept").textContent = texts.importKept;
    document.getElementById("close-pictures").textContent = texts.close;
    document.getElementById("show-keys").textContent = texts.keys;
    document.getElementById("keys-title").textContent = texts.keys;
    document.getElementById("close-keys").textContent = texts.close;
    document.getElementById("extra-option").title = texts.extraTip;
    document.getElementById("intensify-option").title = texts.intensifyTip;
    const rows = document.getElementById("key-rows");
    for (const [keys, what] of texts.keyRows) {
        const row = rows.insertRow();
        row.appendChild(document.createElement("th")).textContent = keys;
        row.insertCell().textContent = what;
    }
}

// The window's hint on the first visit: the menu for a mouse, a new
// picture for a finger.
function ShowFirstVisitHint() {
    try {
        if (localStorage.getItem("hinted") !== null) return;
        localStorage.setItem("hinted", "1");
    } catch {
        return;
    }
    if (messageLine.textContent === "") Say(touch ? texts.hintTouch : texts.hintMouse);
}

// ---- Events ----

const Actions = {
    "copy-link": CopyLink,
    "save-picture": SavePicture,
    "full-screen": ToggleFullScreen,
    "keep": ToggleKept,
    "show-pictures": ShowPictures,
    "show-keys": ShowKeys,
};

// The window's keys, wherever the focus is but in a box of the page's own.
function OnKey(event) {
    if (event.key === "Escape" && !menu.hidden) {
        CloseMenu();
        menuButton.focus();
        return;
    }
    if (keysBox.open || picturesBox.open) return;
    const control = event.ctrlKey || event.metaKey;
    const plain = !control && !event.altKey;
    let action = null;
    if (plain && event.key === "F1") action = ShowKeys;
    else if (plain && event.key === "F5") action = () => StartNewPicture();
    else if (plain && (event.key === "F11" || (event.key === "f" && event.target.tagName !== "INPUT"))) action = ToggleFullScreen;
    else if (control && event.key === "s") action = SavePicture;
    else if (control && event.key === "d") action = ToggleKept;
    else if (control && event.key === "c" && String(getSelection()) === "") action = CopyPicture;
    if (action === null) return;
    event.preventDefault();
    action();
}

canvas.addEventListener("click", (event) => {
    // The second press of a double click draws nothing, as in the window.
    if (event.button === 0 && event.detail % 2 === 1) StartNewPicture();
});
canvas.addEventListener("keydown", (event) => {
    if (event.key === "Enter") StartNewPicture();
});
canvas.addEventListener("contextmenu", (event) => {
    event.preventDefault();
    OpenMenu(event.clientX, event.clientY);
});
menuButton.addEventListener("click", () => {
    if (!menu.hidden) return CloseMenu();
    const button = menuButton.getBoundingClientRect();
    OpenMenu(button.left, button.bottom, button.top);
});
menu.addEventListener("click", (event) => {
    const item = event.target.closest("button");
    if (item === null) return;
    CloseMenu();
    Actions[item.id]();
});
menu.addEventListener("keydown", (event) => {
    const items = [...menu.querySelectorAll("button:not(:disabled)")];
    const at = items.indexOf(document.activeElement);
    if (event.key === "ArrowDown") items[(at + 1) % items.length].focus();
    else if (event.key === "ArrowUp") items[(at + items.length - 1) % items.length].focus();
    else return;
    event.preventDefault();
});
document.addEventListener("keydown", OnKey);
document.addEventListener("pointerdown", (event) => {
    if (!menu.contains(event.target) && event.target !== menuButton) CloseMenu();
});
document.addEventListener("dragover", (event) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
});
document.addEventListener("drop", (event) => {
    event.preventDefault();
    const dropped = event.dataTransfer.files;
    if (dropped.length === 1) OpenPictureFile(dropped[0]);
    else Say(dropped.length === 0 ? texts.dropAFile : texts.dropOneFile);
});
window.addEventListener("popstate", () => StartAddressedPicture("keep"));
document.getElementById("export-kept").addEventListener("click", ExportKept);
document.getElementById("import-kept").addEventListener("click", () => importFile.click());
importFile.addEventListener("change", () => {
    if (importFile.files.length === 1) ImportKept(importFile.files[0]);
    importFile.value = "";
});

document.addEventListener("fullscreenchange", KeepAwake);
document.addEventListener("visibilitychange", KeepAwake);

// The first picture waits for the page's first measure.
ShowTexts();
AddSlideshowItems();
state.state = "drawing";
Say("");
if (location.protocol === "file:") {
    Fail(texts.mustBeServed);
} else {
    let started = false;
    new ResizeObserver((entries) => {
        if (started) return OnResize(entries);
        started = true;
        MeasureArea(entries[entries.length - 1]);
        Layout();
        StartAddressedPicture("replace").then(ShowFirstVisitHint);
    }).observe(pageArea);
    // Enter works at once; the ring shows once the keyboard moves the focus.
    canvas.focus({ preventScroll: true, focusVisible: false });
    KeepOffline();
}
