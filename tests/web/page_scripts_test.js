// The page's own scripts under Node: the address grammar, the scales, the
// parameters of a dropped file, and the PNG reader's answer to files that
// are not whole Selvanto pictures. Run with the page's folder as the
// argument.
"use strict";

const assert = require("assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const url = require("url");
const zlib = require("zlib");

const folder = process.argv[2];
let PictureAddress, RecipeFromAddress, EncodePicturePng, PictureParametersText, PictureFileFault;
let LargestFittingScale, RecipeFromParams, EntryLine, ParseFavourites;

// The page's scripts are ES modules, which Node takes as such only inside a
// package that says so: a copy of them in one.
async function ImportPageModules() {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), "selvanto-page-modules-"));
    for (const name of fs.readdirSync(folder).filter((name) => name.endsWith(".js") && name !== "selvanto.js"))
        fs.copyFileSync(path.join(folder, name), path.join(copy, name));
    fs.writeFileSync(path.join(copy, "package.json"), '{"type": "module"}');
    const load = (name) => import(url.pathToFileURL(path.join(copy, name)).href);
    ({ PictureAddress, RecipeFromAddress } = await load("picture_address.js"));
    ({ EncodePicturePng, PictureParametersText } = await load("png_file.js"));
    ({ PictureFileFault } = await load("picture_file_fault.js"));
    ({ LargestFittingScale } = await load("picture_scale.js"));
    ({ RecipeFromParams } = await load("picture_params.js"));
    ({ EntryLine, ParseFavourites } = await load("favourites_file.js"));
    fs.rmSync(copy, { recursive: true });
}

const tests = [];
function test(name, body) {
    tests.push({ name, body });
}

test("addresses name their pictures and read back the same", () => {
    const cases = [
        [{ seed: 1000, draws: null, extra: false, intensify: false, scale: null }, "#seed=1000"],
        [{ seed: 0, draws: null, extra: true, intensify: true, scale: null }, "#seed=0&extra&intensify"],
        [{ seed: 86399999, draws: null, extra: false, intensify: true, scale: 960 }, "#seed=86399999&intensify&scale=8"],
        [{ seed: null, draws: [2348, 1, 1, 61, 135], extra: false, intensify: false, scale: 240 }, "#draws=2348,1,1,61,135&scale=2"],
        [{ seed: 5, draws: null, extra: false, intensify: false, scale: 120 }, "#seed=5&scale=1"],
        [{ seed: 5, draws: null, extra: false, intensify: false, scale: 235 }, "#seed=5&scale=235/120"],
    ];
    for (const [recipe, address] of cases) {
        assert.strictEqual(PictureAddress(recipe), address);
        assert.deepStrictEqual(RecipeFromAddress(address), recipe);
    }
    // Any order, and an empty address names nothing.
    assert.deepStrictEqual(RecipeFromAddress("#intensify&seed=5"), RecipeFromAddress("#seed=5&intensify"));
    assert.strictEqual(RecipeFromAddress(""), null);
    // A query written by hand in place of the fragment.
    assert.deepStrictEqual(RecipeFromAddress("?seed=1000"), RecipeFromAddress("#seed=1000"));
    assert.deepStrictEqual(RecipeFromAddress("#seed=5&scale=240/120"), RecipeFromAddress("#seed=5&scale=2"));
});

test("the page's scale is the renderer's --fit for its area", () => {
    const cases = [
        [780, 550, 120], [779, 550, null], [1920, 1080, 235], [2560, 1440, 314], [3840, 2160, 471],
        [1366, 768, 167], [1080, 1920, 166], [1170, 2532, 180], [100000, 100000, 960],
    ];
    for (const [width, height, numerator] of cases)
        assert.strictEqual(LargestFittingScale(width, height), numerator, `${width}x${height}`);
});

test("bad addresses are refused with what is wrong", () => {
    const cases = [
        ["#seed=86400000", "seed '86400000'"],
        ["#seed=-1", "seed '-1'"],
        ["#seed=12x", "seed '12x'"],
        ["#seed=", "seed ''"],
        ["#seed=1&seed=2", "'seed=2'"],
        ["#seed=1&draws=1,2", "'draws=1,2'"],
        ["#draws=1,,2", "draws '1,,2'"],
        ["#draws=1,-2", "draws '1,-2'"],
        ["#seed=1&scale=9", "scale '9'"],
        ["#seed=1&scale=0", "scale '0'"],
        ["#seed=1&scale=119/120", "scale '119/120'"],
        ["#seed=1&scale=961/120", "scale '961/120'"],
        ["#seed=1&scale=2/3", "scale '2/3'"],
        [`#seed=${"9".repeat(5000)}`, "seed '9999999999"],
        ["#seed=1&extra=1", "'extra=1'"],
        ["#seed=1&colour", "'colour'"],
        ["#extra", "needs seed=MS or draws"],
    ];
    for (const [address, named] of cases) {
        assert.throws(() => RecipeFromAddress(address),
            (error) => error.message.includes(named) && !error.message.includes("\n") && error.message.length < 200, address);
    }
});

test("a file's parameters give the recipe, or what is wrong with them", () => {
    const good = { draws: [1, 2], extra: false, inside: 10, intensify: true, points: 20, repaints: 1501, scale: 1, seed: 5 };
    assert.deepStrictEqual(RecipeFromParams(good),
        { extra: false, intensify: true, scale: 120, draws: [1, 2], seed: 5, repaints: 1501 });
    assert.strictEqual(RecipeFromParams({ ...good, scale: "235/120" }).scale, 235);
    assert.strictEqual(RecipeFromParams({ ...good, scale: undefined }).scale, null);
    assert.strictEqual(RecipeFromParams({ ...good, seed: null }).seed, null);
    const cases = [
        [{ extra: undefined }, '"extra" as true or false, but it is missing'],
        [{ intensify: "yes" }, '"intensify" as true or false, not "yes"'],
        [{ seed: 86400000 }, '"seed" as null or a time of day in milliseconds, 0-86399999, not 86400000'],
        [{ seed: -1 }, '"seed"'],
        [{ seed: 1.5 }, '"seed"'],
        [{ scale: 9 }, '"scale" as a scale N, 1-8, or M/120 for M 120-960, not 9'],
        [{ scale: "1000/120" }, '"scale"'],
        [{ scale: 1.5 }, '"scale"'],
        [{ inside: 21 }, '"inside" as a whole number from 0 to its "points", 20, not 21'],
        [{ points: -1 }, '"points"'],
        [{ draws: "1,2" }, '"draws" as a list of integers, not "1,2"'],
        [{ draws: undefined }, '"draws"'],
        [{ repaints: undefined }, '"repaints"'],
    ];
    for (const [change, named] of cases) {
        const params = { ...good, ...change };
        for (const key of Object.keys(change)) if (change[key] === undefined) delete params[key];
        assert.throws(() => RecipeFromParams(params),
            (error) => error instanceof PictureFileFault && error.message.includes(named), JSON.stringify(change));
    }
});

test("favourites lines are the window's, checksums and all", () => {
    const seeded = { seed: 43200000, draws: null, extra: true, intensify: true, time: 1766016000 };
    const drawn = { seed: null, draws: [1234, 1, 0, 40, 160], extra: false, intensify: false, time: 1 };
    assert.strictEqual(EntryLine(seeded), "43200000 xi 1766016000 9f8f\n");
    const text = EntryLine(seeded) + "\r\n" + EntryLine(drawn).replace("\n", "\r\n") + "\n";
    assert.deepStrictEqual(ParseFavourites(text), { entries: [seeded, drawn], damaged: 0 });
    const damaged = [
        "43200000 xi 1766016000 9f8e", // checksum
        "43200000 xi 1766016000", // no checksum
        EntryLine({ ...seeded, seed: 86400000 }),
        EntryLine({ ...seeded, extra: false, intensify: false }).replace(" - ", " ix "),
        `d${"1,".repeat(200)}1 - 1 0000`,
        "", // blank lines are dropped, not damaged
    ];
    assert.deepStrictEqual(ParseFavourites(damaged.join("\n") + EntryLine(drawn)), { entries: [drawn], damaged: 5 });
});

// A PNG of chunks given as [type, bytes], each with its CRC unless told.
function Png(chunks) {
    const parts = [Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])];
    for (const [type, data, badCrc] of chunks) {
        const length = Buffer.alloc(4);
        length.writeUInt32BE(data.length);
        const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
        const crc = Buffer.alloc(4);
        crc.writeUInt32BE((Crc(body) ^ (badCrc ? 1 : 0)) >>> 0);
        parts.push(length, body, crc);
    }
    return new Uint8Array(Buffer.concat(parts));
}

function Crc(bytes) {
    let c = 0xffffffff;
    for (const byte of bytes) {
        c ^= byte;
        for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    }
    return (c ^ 0xffffffff) >>> 0;
}

const header = Buffer.from([0, 0, 0, 1, 0, 0, 0, 1, 8, 2, 0, 0, 0]);
const pixels = zlib.deflateSync(Buffer.from([0, 0, 0, 0]));
const text = (keyword, value) => ["tEXt", Buffer.from(`${keyword}\0${value}`, "latin1")];

test("a saved picture gives back its parameters text", async () => {
    const rgba = new Uint8Array(2 * 3 * 4).fill(200);
    const blob = await EncodePicturePng(2, 3, rgba, "Selvanto 1.0.0", '{"seed":5}');
    const bytes = new Uint8Array(await blob.arrayBuffer());
    assert.strictEqual(await PictureParametersText(bytes), '{"seed":5}');
    // Whole rows of red, green and blue, each after its filter byte.
    const idat = Buffer.from(bytes).indexOf("IDAT");
    const length = Buffer.from(bytes).readUInt32BE(idat - 4);
    const rows = zlib.inflateSync(Buffer.from(bytes.subarray(idat + 4, idat + 4 + length)));
    assert.deepStrictEqual([...rows], [0, 200, 200, 200, 200, 200, 200, 0, 200, 200, 200, 200, 200, 200, 0, 200, 200, 200, 200, 200, 200]);
});

test("parameters in compressed and international text chunks are read too", async () => {
    const compressed = Buffer.concat([Buffer.from("Selvanto-Parameters\0\0", "latin1"), zlib.deflateSync(Buffer.from("{}"))]);
    assert.strictEqual(await PictureParametersText(Png([["IHDR", header], ["zTXt", compressed], ["IDAT", pixels], ["IEND", Buffer.alloc(0)]])), "{}");
    const international = Buffer.concat([Buffer.from("Selvanto-Parameters\0\0\0\0\0", "latin1"), Buffer.from("{\"a\":1}")]);
    assert.strictEqual(await PictureParametersText(Png([["IHDR", header], ["iTXt", international], ["IEND", Buffer.alloc(0)]])), "{\"a\":1}");
});

test("files that are not whole Selvanto PNGs are refused with one line", async () => {
    const end = ["IEND", Buffer.alloc(0)];
    const whole = Png([["IHDR", header], text("Selvanto-Parameters", "{}"), ["IDAT", pixels], end]);
    const compressed = (body) => ["zTXt", Buffer.concat([Buffer.from("Selvanto-Parameters\0\0", "latin1"), body])];
    const international = (body) => ["iTXt", Buffer.concat([Buffer.from("Selvanto-Parameters\x00\x01\x00\x00\x00", "latin1"), body])];
    const stream = zlib.deflateSync(Buffer.from('{"seed":5}'));
    const badChecksum = Buffer.from(stream);
    badChecksum[badChecksum.length - 1] ^= 1;
    // Junk after the end Node's inflater lets pass; Chromium's does not,
    // and the browser test drops such a file.
    const damagedStreams = [Buffer.from("garbage, not deflate data"), stream.subarray(0, stream.length - 3), badChecksum];
    const tiny = Array.from({ length: 70000 }, () => ["tEXt", Buffer.from("a\0b")]);
    const bomb = Buffer.concat([Buffer.from("Selvanto-Parameters\0\0", "latin1"), zlib.deflateSync(Buffer.alloc(1 << 20, 32))]);
    const cases = [
        [new TextEncoder().encode("hello"), "is not a PNG file"],
        [whole.subarray(0, whole.length - 5), "is truncated"],
        [Png([["IHDR", header], ["IDAT", pixels, true], end]), "bad CRC in chunk IDAT"],
        [Png([["IDAT", pixels], ["IHDR", header], end]), "does not start with an IHDR chunk"],
        [Png([["IHDR", header], text("Selvanto-Parameters", "{}"), text("Selvanto-Parameters", "{}"), end]), "keeps Selvanto-Parameters twice"],
        [Png([["IHDR", header], ["zTXt", bomb], end]), "longer than 65536 bytes"],
        [new Uint8Array(16 * 1024 * 1024 + 1), "larger than 16 MB"],
        ...damagedStreams.map((body) => [Png([["IHDR", header], compressed(body), end]), "not whole compressed data"]),
        ...damagedStreams.map((body) => [Png([["IHDR", header], international(body), end]), "not whole compressed data"]),
        [Png([["IHDR", header], ...tiny, end]), "more than 65536 chunks"],
    ];
    for (const [bytes, named] of cases) {
        await assert.rejects(PictureParametersText(bytes),
            (error) => error instanceof PictureFileFault && error.message.includes(named) && !error.message.includes("\n"), named);
    }
    // A whole PNG without the keyword is no fault: it holds no parameters.
    assert.strictEqual(await PictureParametersText(Png([["IHDR", header], text("Software", "x"), end])), null);
});

(async () => {
    await ImportPageModules();
    let failed = 0;
    for (const { name, body } of tests) {
        try {
            await body();
            console.log(`ok   ${name}`);
        } catch (error) {
            failed += 1;
            console.log(`FAIL ${name}\n${error.stack}`);
        }
    }
    process.exit(failed === 0 ? 0 : 1);
})();
