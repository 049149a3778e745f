// The page: the window's picture and check boxes, the address that names
// the picture shown, the menu, and dropped files. The drawing runs in a
// worker (drawing_worker.js); this thread only paints what it hands over and
// routes events.
"use strict";

const canvas = document.getElementById("picture");
const context = canvas.getContext("2d");
const extraBox = document.getElementById("extra");
const intensifyBox = document.getElementById("intensify");
const messageLine = document.getElementById("message");
const menu = document.getElementById("menu");
const menuButton = document.getElementById("menu-button");
const savePictureItem = document.getElementById("save-picture");
const keysBox = document.getElementById("keys");

// The page's state, for whoever watches it (the tests among them):
// data-state is "drawing" or "finished", data-address names the latest
// finished picture, data-finished counts the pictures finished, data-repaint
// is the repaint of the growing picture shown last and data-grown how many
// of its repaints were shown before it finished, data-milliseconds the
// drawing time of the latest finished picture, data-handovers how often and
// for how long its drawing stopped to hand the growing picture over.
const state = document.body.dataset;
state.state = "drawing";
state.finished = "0";

// A worker draws one picture at a time. A new picture while one grows ends
// that worker and takes the spare, whose module is already loaded. The next
// spare is made once a picture has finished, so that loading it never slows
// a picture down.
let drawing = null;
let drawingBusy = false;
let spare = null;
let nextId = 0;
let shownId = 0;
let scale = 1;
let finished = null; // the picture shown, once finished: { params, width, height, pixels }
let pendingRepaint = null;
const checks = new Map();

function NewWorker() {
    const worker = new Worker("drawing_worker.js");
    worker.onmessage = (event) => OnWorkerMessage(event.data);
    worker.onerror = (event) => {
        event.preventDefault();
        Say(`The drawing stopped: ${event.message}`);
    };
    return worker;
}

function Spare() {
    if (spare === null) spare = NewWorker();
    return spare;
}

function Say(text) {
    messageLine.textContent = text;
}

// Asks the spare worker whether the generator can draw the recipe: null, or
// what is wrong with it.
function Check(recipe) {
    const id = ++nextId;
    return new Promise((resolve) => {
        checks.set(id, resolve);
        Spare().postMessage({ id, type: "check", recipe });
    });
}

function Paint(width, height, pixels) {
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    context.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
}

function PaintPendingRepaint() {
    if (pendingRepaint === null) return;
    const { width, height, pixels, repaint } = pendingRepaint;
    pendingRepaint = null;
    Paint(width, height, pixels);
    state.repaint = String(repaint);
    state.grown = String(Number(state.grown) + 1);
    ReturnBuffer(pixels);
}

// The worker fills a buffer it gets back faster than a new one.
function ReturnBuffer(pixels) {
    if (drawingBusy) drawing.postMessage({ type: "return", pixels }, [pixels]);
}

function OnWorkerMessage(message) {
    if (message.type === "checked") {
        checks.get(message.id)(message.fault);
        checks.delete(message.id);
        return;
    }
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
        finished = { params: message.params, width: message.width, height: message.height, pixels: message.pixels };
        savePictureItem.disabled = false;
        state.milliseconds = message.milliseconds.toFixed(1);
        state.handovers = `${message.handovers} in ${message.handingMilliseconds.toFixed(1)} ms`;
        state.address = location.hash;
        state.finished = String(Number(state.finished) + 1);
        state.state = "finished";
        Spare();
    } else if (message.type === "rejected") {
        drawingBusy = false;
        Say(`This picture cannot be drawn: ${message.fault}.`);
        state.state = "finished";
    }
}

// how: "push" adds the picture to the tab's history, "replace" names it in
// place of the address, "keep" leaves the address, which already names it.
function StartPicture(recipe, how) {
    const address = PictureAddress(recipe);
    if (how === "push" && location.hash !== address) history.pushState(null, "", address);
    else if (how !== "keep") history.replaceState(null, "", address);
    if (drawingBusy) drawing.terminate();
    if (drawingBusy || drawing === null) {
        drawing = Spare();
        spare = null;
    }
    shownId = ++nextId;
    drawingBusy = true;
    pendingRepaint = null;
    finished = null;
    savePictureItem.disabled = true;
    scale = recipe.scale;
    state.state = "drawing";
    state.repaint = "0";
    state.grown = "0";
    drawing.postMessage({ id: shownId, type: "draw", recipe: { ...recipe, repaints: undefined } });
}

function TickBoxes(recipe) {
    extraBox.checked = recipe.extra;
    intensifyBox.checked = recipe.intensify;
}

// A new picture from the boxes, seeded as the window seeds it: the UTC time
// of day in milliseconds.
function StartNewPicture(how = "push") {
    Say("");
    StartPicture({
        seed: Date.now() % MillisecondsPerDay,
        draws: null,
        extra: extraBox.checked,
        intensify: intensifyBox.checked,
        scale,
    }, how);
}

// The picture the address names, if it can be drawn; otherwise one line
// says why, and a page that shows nothing yet starts a new picture.
async function StartAddressedPicture(how) {
    let recipe = null;
    let fault = null;
    try {
        recipe = RecipeFromAddress(location.hash);
    } catch (error) {
        fault = error instanceof URIError ? "The address is not properly encoded." : error.message;
    }
    if (recipe !== null) {
        const shownBefore = shownId;
        const generatorFault = await Check(recipe);
        // A click while the address was being checked has started a newer
        // picture, and the latest thing asked for is what the page shows.
        if (shownId !== shownBefore) return;
        if (generatorFault !== null) fault = `The address names no picture: ${generatorFault}.`;
    }
    if (fault !== null || recipe === null) {
        // The page's first picture takes the place of the address it opened at.
        if (drawing === null) StartNewPicture("replace");
        if (fault !== null) Say(fault);
        return;
    }
    Say("");
    TickBoxes(recipe);
    StartPicture(recipe, how);
}

// ---- Dropped files ----

function Field(params, key, wanted, accepts) {
    const value = params[key];
    if (!accepts(value))
        throw new PictureFileFault(`cannot be drawn again: its parameters need "${key}" as ${wanted}, `
            + (value === undefined ? "but it is missing" : `not ${JSON.stringify(value)}`));
    return value;
}

function RecipeFromParams(params) {
    const isFlag = (value) => typeof value === "boolean";
    const isWhole = (value) => Number.isInteger(value) && Math.abs(value) <= 1e15;
    const recipe = {
        extra: Field(params, "extra", "true or false", isFlag),
        intensify: Field(params, "intensify", "true or false", isFlag),
        scale: params.scale === undefined ? 1 : Field(params, "scale", `a whole number, 1-${MaxScale}`,
            (value) => isWhole(value) && value >= 1 && value <= MaxScale),
        draws: Field(params, "draws", "a list of integers", (value) => Array.isArray(value)),
        seed: Field(params, "seed", `null or a time of day in milliseconds, 0-${MillisecondsPerDay - 1}`,
            (value) => value === null || (isWhole(value) && value >= 0 && value < MillisecondsPerDay)),
        repaints: Field(params, "repaints", "a whole number", isWhole),
    };
    const points = Field(params, "points", "a whole number, 0 or more", (value) => isWhole(value) && value >= 0);
    Field(params, "inside", `a whole number from 0 to its "points", ${points}`,
        (value) => isWhole(value) && value >= 0 && value <= points);
    return recipe;
}

async function OpenPictureFile(file) {
    const name = `'${file.name}'`;
    try {
        const text = await PictureParametersText(new Uint8Array(await file.arrayBuffer()));
        if (text === null) throw new PictureFileFault("holds no picture parameters: it was not written by Selvanto");
        let params;
        try {
            params = JSON.parse(text);
        } catch {
            params = null;
        }
        if (params === null || typeof params !== "object" || Array.isArray(params))
            throw new PictureFileFault("holds picture parameters that are not a JSON object");
        const recipe = RecipeFromParams(params);
        const fault = await Check(recipe);
        if (fault !== null) throw new PictureFileFault(`cannot be drawn again: ${fault}`);
        if (recipe.seed !== null) recipe.draws = null;
        Say("");
        TickBoxes(recipe);
        StartPicture(recipe, "push");
    } catch (error) {
        if (!(error instanceof PictureFileFault)) throw error;
        Say(`${name} ${error.message}.`);
    }
}

// ---- Menu ----

function OpenMenu(x, y) {
    menu.hidden = false;
    const right = Math.min(x, document.documentElement.clientWidth - menu.offsetWidth);
    const bottom = Math.min(y, document.documentElement.clientHeight - menu.offsetHeight);
    menu.style.left = `${Math.max(0, right)}px`;
    menu.style.top = `${Math.max(0, bottom)}px`;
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
        Say(`Link copied: ${location.href}`);
    } catch {
        Say(`Copy this link: ${location.href}`);
    }
}

async function SavePicture() {
    if (finished === null) return;
    let blob;
    try {
        blob = await EncodePicturePng(finished.width, finished.height, new Uint8Array(finished.pixels),
            `Selvanto ${SelvantoVersion}`, JSON.stringify(finished.params));
    } catch (error) {
        // Browsers before CompressionStream (Safari before 16.4) cannot.
        Say(`The picture cannot be saved in this browser: ${error.message}`);
        return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = `selvanto-${PictureName(finished.params)}.png`;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// ---- Events ----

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
    const area = menuButton.getBoundingClientRect();
    OpenMenu(area.left, area.bottom);
});
menu.addEventListener("click", (event) => {
    const item = event.target.closest("button");
    if (item === null) return;
    CloseMenu();
    if (item.id === "copy-link") CopyLink();
    else if (item.id === "save-picture") SavePicture();
    else if (item.id === "show-keys") keysBox.showModal();
});
menu.addEventListener("keydown", (event) => {
    const items = [...menu.querySelectorAll("button:not(:disabled)")];
    const at = items.indexOf(document.activeElement);
    if (event.key === "ArrowDown") items[(at + 1) % items.length].focus();
    else if (event.key === "ArrowUp") items[(at + items.length - 1) % items.length].focus();
    else return;
    event.preventDefault();
});
document.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && !menu.hidden) {
        CloseMenu();
        menuButton.focus();
    }
});
document.addEventListener("pointerdown", (event) => {
    if (!menu.contains(event.target) && event.target !== menuButton) CloseMenu();
});
document.addEventListener("dragover", (event) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
});
document.addEventListener("drop", (event) => {
    event.preventDefault();
    const files = event.dataTransfer.files;
    if (files.length !== 1) Say("Drop one picture file at a time.");
    else OpenPictureFile(files[0]);
});
window.addEventListener("popstate", () => StartAddressedPicture("keep"));

StartAddressedPicture("replace");
