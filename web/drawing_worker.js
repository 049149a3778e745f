// Draws the page's pictures with the generator in WebAssembly, off the
// page's thread. A run holds this thread from start to end, as the
// window's run holds the window's; the page stops a run it no longer wants
// by ending the worker.
//
// The window repaints after every even frame, far more often than a screen
// shows a new image. The page gets the picture as it stands at each
// repaint that falls due on a new display frame, and at the last repaint,
// so it sees the same growth the window shows without copying 1.7 MB per
// repaint, which would cost more than the drawing. A larger picture takes
// longer to copy: it is handed over less often, so that copying never takes
// more than a quarter of the run. The page sends the buffers back once it
// has painted them: a fresh buffer of that size costs many times the copy
// into it, most of it the memory's first touch.
"use strict";
/* global createSelvanto */

importScripts("selvanto.js");

const DisplayFrameMilliseconds = 1000 / 60;
const CopyShare = 0.25;

const ready = createSelvanto();
const ScaleDenominator = 120;
const MillisecondsPerDay = 86400000;
let handedAt = -Infinity;
let copyMilliseconds = 0;
const spareBuffers = [];
// The page's memory stays near twice the picture's own: one copy of the
// growing picture is out at a time, and the next waits until it is back.
let buffersOut = 0;
const OpaqueAlpha = 0xff000000;

// A copy of the surface in a buffer of its own, handed over to the page
// without another: red, green, blue and an opaque alpha byte per pixel,
// which is the generator's colour 0x00BBGGRR with its top byte set.
function SurfaceBytes(module) {
    const width = module._selvanto_width();
    const height = module._selvanto_height();
    const start = module._selvanto_pixels() >> 2;
    const count = width * height;
    while (spareBuffers.length > 0 && spareBuffers[spareBuffers.length - 1].byteLength !== 4 * count) spareBuffers.pop();
    const pixels = spareBuffers.pop() ?? new ArrayBuffer(4 * count);
    const colours = new Uint32Array(pixels);
    colours.set(module.HEAPU32.subarray(start, start + count));
    for (let i = 0; i < count; ++i) colours[i] |= OpaqueAlpha;
    return { width, height, pixels };
}

// What is wrong with a recipe for the generator, in a sentence's end, or
// null: the draws must be as many as the options draw, each below its
// bound; a seed kept beside draws must make exactly those; repaints kept
// beside them must be those of a run with the options.
function Fault(module, recipe) {
    const extra = recipe.extra ? 1 : 0;
    const count = module._selvanto_draw_count(extra);
    if (recipe.draws !== null) {
        if (recipe.draws.length !== count)
            return `${recipe.draws.length} draws are given, but a picture ${recipe.extra ? "with" : "without"} the extra formula takes ${count}`;
        for (let i = 0; i < count; ++i) {
            const bound = module._selvanto_draw_bound(extra, i);
            if (!Number.isInteger(recipe.draws[i]) || recipe.draws[i] < 0 || recipe.draws[i] >= bound)
                return `draw ${i + 1} is ${recipe.draws[i]}, outside 0-${bound - 1}`;
        }
        if (recipe.seed !== null) {
            for (let i = 0; i < count; ++i) {
                if (module._selvanto_seed_draw(recipe.seed, extra, i) !== recipe.draws[i])
                    return `its seed ${recipe.seed} does not make its draws`;
            }
        }
    }
    if (recipe.repaints !== undefined) {
        const repaints = module._selvanto_repaint_count(recipe.intensify ? 1 : 0);
        if (recipe.repaints !== repaints)
            return `its "repaints" must be ${repaints}, the repaints of ${recipe.intensify ? "an intensified" : "a plain"} picture, not ${recipe.repaints}`;
    }
    return null;
}

function Draw(module, id, recipe) {
    const seeded = recipe.seed !== null;
    const draws = seeded ? [] : recipe.draws;
    const list = module._malloc(4 * Math.max(1, draws.length));
    module.HEAP32.set(draws, list >> 2);
    const started = performance.now();
    handedAt = -Infinity;
    copyMilliseconds = 0;
    let handovers = 0;
    let handingMilliseconds = 0;
    module.onRepaint = (repaint, repaints) => {
        const now = performance.now();
        const interval = Math.max(DisplayFrameMilliseconds, copyMilliseconds / CopyShare);
        if (repaint === repaints || now - handedAt < interval || buffersOut > 0) return;
        const surface = SurfaceBytes(module);
        buffersOut += 1;
        postMessage({ id, type: "repaint", repaint, repaints, ...surface }, [surface.pixels]);
        handedAt = performance.now();
        copyMilliseconds = handedAt - now;
        handovers += 1;
        handingMilliseconds += copyMilliseconds;
    };
    module._selvanto_draw(seeded ? recipe.seed : -1, list, draws.length, recipe.extra ? 1 : 0, recipe.intensify ? 1 : 0, recipe.scale);
    module._free(list);
    const milliseconds = performance.now() - started;

    const made = [];
    for (let i = 0; i < module._selvanto_made_draw_count(); ++i) made.push(module._selvanto_made_draw(i));
    // The keys in the order the desktop programs write them.
    const params = {
        draws: made,
        extra: recipe.extra,
        inside: module._selvanto_inside(),
        intensify: recipe.intensify,
        points: module._selvanto_points(),
        repaints: module._selvanto_repaints(),
        // As the desktop programs write it: a whole scale as a number.
        scale: recipe.scale % ScaleDenominator === 0 ? recipe.scale / ScaleDenominator : `${recipe.scale}/${ScaleDenominator}`,
        seed: seeded ? recipe.seed : null,
    };
    const surface = SurfaceBytes(module);
    postMessage({ id, type: "finished", params, milliseconds, handovers, handingMilliseconds, ...surface }, [surface.pixels]);
}

// The picture drawn at the base scale, shrunk by a whole factor taking the
// brightest of each square's pixels in each colour, so that an orbit one
// pixel wide stays visible.
function Thumbnail(module, id, recipe, factor) {
    const seeded = recipe.seed !== null;
    const draws = seeded ? [] : recipe.draws;
    const list = module._malloc(4 * Math.max(1, draws.length));
    module.HEAP32.set(draws, list >> 2);
    module.onRepaint = null;
    module._selvanto_draw(seeded ? recipe.seed : -1, list, draws.length, recipe.extra ? 1 : 0, recipe.intensify ? 1 : 0, ScaleDenominator);
    module._free(list);
    const width = module._selvanto_width();
    const height = module._selvanto_height();
    const from = module.HEAPU8.subarray(module._selvanto_pixels(), module._selvanto_pixels() + 4 * width * height);
    const small = { width: Math.floor(width / factor), height: Math.floor(height / factor) };
    const pixels = new Uint8ClampedArray(4 * small.width * small.height);
    for (let y = 0; y < small.height; ++y) {
        for (let x = 0; x < small.width; ++x) {
            const at = 4 * (y * small.width + x);
            for (let dy = 0; dy < factor; ++dy) {
                let source = 4 * ((y * factor + dy) * width + x * factor);
                for (let dx = 0; dx < factor; ++dx, source += 4) {
                    pixels[at] = Math.max(pixels[at], from[source]);
                    pixels[at + 1] = Math.max(pixels[at + 1], from[source + 1]);
                    pixels[at + 2] = Math.max(pixels[at + 2], from[source + 2]);
                }
            }
            pixels[at + 3] = 255;
        }
    }
    postMessage({ id, type: "thumbnail", ...small, pixels: pixels.buffer }, [pixels.buffer]);
}

// The first seed from recipe.seed on, wrapping at midnight, whose picture
// with the recipe's options is not dull, as the measures of its drawing at
// scale 1 judge it; after tries dull ones, the last seed tried.
function FineSeed(module, id, recipe, tries) {
    const list = module._malloc(4);
    module.onRepaint = null;
    let seed = recipe.seed;
    let skipped = 0;
    for (; skipped < tries; ++skipped, seed = (seed + 1) % MillisecondsPerDay) {
        module._selvanto_draw(seed, list, 0, recipe.extra ? 1 : 0, recipe.intensify ? 1 : 0, ScaleDenominator);
        module._selvanto_measure();
        if (module._selvanto_dull() === 0) break;
    }
    module._free(list);
    postMessage({ id, type: "fine", seed, skipped });
}

// "check" only answers whether the recipe can be drawn; "draw" draws it;
// "thumbnail" draws it small; "fine" finds a seed whose picture is not dull;
// "return" gives back a buffer the page has painted.
onmessage = async (event) => {
    if (event.data.type === "return") {
        spareBuffers.push(event.data.pixels);
        buffersOut -= 1;
        return;
    }
    let module;
    try {
        module = await ready;
    } catch (error) {
        postMessage({ type: "failed", fault: String(error.message ?? error) });
        return;
    }
    const { id, type, recipe } = event.data;
    const fault = Fault(module, recipe);
    if (type === "check") postMessage({ id, type: "checked", fault });
    else if (fault !== null) postMessage({ id, type: "rejected", fault });
    else if (type === "thumbnail") Thumbnail(module, id, recipe, event.data.factor);
    else if (type === "fine") FineSeed(module, id, recipe, event.data.tries);
    else Draw(module, id, recipe);
};
