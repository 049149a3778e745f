// picture_checksum's lines, drawn and measured by the web page's WebAssembly
// module under Node: the module's folder is SELVANTO_WEB_DIR, the arguments are
// picture_checksum's (seeds and --draws lists, after or before --extra,
// --intensify and --scale N), and each picture prints the same line the
// native tool prints for it, so the two can be compared as text.
"use strict";

const fs = require("fs");
const path = require("path");

const folder = process.env.SELVANTO_WEB_DIR;
if (!folder) {
    console.error("wasm_checksum: set SELVANTO_WEB_DIR to the folder of selvanto.js");
    process.exit(2);
}
const createSelvanto = require(path.resolve(folder, "selvanto.js"));
// The module draws at M/120; the native tool takes whole scales N.
const ScaleDenominator = 120;

function parse(argv) {
    const request = { extra: 0, intensify: 0, scale: 1, pictures: [] };
    for (let i = 0; i < argv.length; ++i) {
        const argument = argv[i];
        if (argument === "--extra") request.extra = 1;
        else if (argument === "--intensify") request.intensify = 1;
        else if (argument === "--scale") request.scale = Number(argv[++i]);
        else if (argument === "--draws") request.pictures.push({ seed: -1, draws: argv[++i].split(",").map(Number) });
        else if (/^[0-9]+$/.test(argument)) request.pictures.push({ seed: Number(argument), draws: [] });
        else throw new Error(`unknown argument '${argument}'`);
    }
    return request;
}

// FNV-1a, 64 bits in two 32-bit halves, over each colour as four
// little-endian bytes: the native tool's hash.
function fnv1a(bytes) {
    let high = 0xcbf29ce4;
    let low = 0x84222325;
    for (let i = 0; i < bytes.length; ++i) {
        low = (low ^ bytes[i]) >>> 0;
        // The prime is 2^40 + 0x1B3.
        const lowProduct = low * 0x1b3;
        high = (Math.imul(high, 0x1b3) + ((low << 8) >>> 0) + Math.floor(lowProduct / 0x100000000)) >>> 0;
        low = lowProduct >>> 0;
    }
    return high.toString(16).padStart(8, "0") + low.toString(16).padStart(8, "0");
}

// The module's measures of its latest picture, as the native tool prints
// them for a picture at scale 1.
function measuresText(module) {
    module._selvanto_measure();
    const decimals = (milli) => `${Math.floor(milli / 1000)}.${String(milli % 1000).padStart(3, "0")}`;
    return ` lit=${module._selvanto_lit()} tiles=${module._selvanto_tiles()} `
        + `dimension=${decimals(module._selvanto_dimension_milli())} `
        + `hue_entropy=${decimals(module._selvanto_hue_entropy_milli())} dull=${module._selvanto_dull()}`;
}

async function main() {
    const request = parse(process.argv.slice(2));
    const module = await createSelvanto({ wasmBinary: fs.readFileSync(path.resolve(folder, "selvanto.wasm")) });
    let repaintsSeen = 0;
    module.onRepaint = (repaint) => { repaintsSeen = repaint; };
    for (const picture of request.pictures) {
        const draws = module._malloc(4 * Math.max(1, picture.draws.length));
        module.HEAP32.set(picture.draws, draws >> 2);
        repaintsSeen = 0;
        module._selvanto_draw(picture.seed, draws, picture.draws.length, request.extra, request.intensify, request.scale * ScaleDenominator);
        module._free(draws);

        const made = [];
        for (let i = 0; i < module._selvanto_made_draw_count(); ++i) made.push(module._selvanto_made_draw(i));
        const pixels = module._selvanto_pixels();
        const bytes = module.HEAPU8.subarray(pixels, pixels + 4 * module._selvanto_width() * module._selvanto_height());
        if (repaintsSeen !== module._selvanto_repaints())
            throw new Error(`the page was told of ${repaintsSeen} repaints of ${module._selvanto_repaints()}`);
        console.log(`seed=${picture.seed >= 0 ? picture.seed : "-"} extra=${request.extra} intensify=${request.intensify} `
            + `scale=${request.scale} draws=${made.join(",")} fnv1a=${fnv1a(bytes)} `
            + `set_pixel_calls=${module._selvanto_points()} pixels_inside=${module._selvanto_inside()} `
            + `repaints=${module._selvanto_repaints()}${request.scale === 1 ? measuresText(module) : ""}`);
    }
}

main().catch((error) => {
    console.error(`wasm_checksum: ${error.message || error}`);
    process.exit(1);
});
