// The page's own scripts under Node: the address grammar, and the PNG
// reader's answer to files that are not whole Selvanto pictures. Run with
// the page's folder as the argument.
"use strict";

const assert = require("assert");
const path = require("path");
const zlib = require("zlib");

const folder = process.argv[2];
const { PictureAddress, RecipeFromAddress } = require(path.resolve(folder, "picture_address.js"));
const { EncodePicturePng, PictureParametersText, PictureFileFault } = require(path.resolve(folder, "png_file.js"));

const tests = [];
function test(name, body) {
    tests.push({ name, body });
}

test("addresses name their pictures and read back the same", () => {
    const cases = [
        [{ seed: 1000, draws: null, extra: false, intensify: false, scale: 1 }, "#seed=1000"],
        [{ seed: 0, draws: null, extra: true, intensify: true, scale: 1 }, "#seed=0&extra&intensify"],
        [{ seed: 86399999, draws: null, extra: false, intensify: true, scale: 8 }, "#seed=86399999&intensify&scale=8"],
        [{ seed: null, draws: [2348, 1, 1, 61, 135], extra: false, intensify: false, scale: 2 }, "#draws=2348,1,1,61,135&scale=2"],
    ];
    for (const [recipe, address] of cases) {
        assert.strictEqual(PictureAddress(recipe), address);
        assert.deepStrictEqual(RecipeFromAddress(address), recipe);
    }
    // Any order, and an empty address names nothing.
    assert.deepStrictEqual(RecipeFromAddress("#intensify&seed=5"), RecipeFromAddress("#seed=5&intensify"));
    assert.strictEqual(RecipeFromAddress(""), null);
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
        ["#seed=1&extra=1", "'extra=1'"],
        ["#seed=1&colour", "'colour'"],
        ["#extra", "needs seed=MS or draws"],
    ];
    for (const [address, named] of cases) {
        assert.throws(() => RecipeFromAddress(address), (error) => error.message.includes(named) && !error.message.includes("\n"),
            address);
    }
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
    const bomb = Buffer.concat([Buffer.from("Selvanto-Parameters\0\0", "latin1"), zlib.deflateSync(Buffer.alloc(1 << 20, 32))]);
    const cases = [
        [new TextEncoder().encode("hello"), "is not a PNG file"],
        [whole.subarray(0, whole.length - 5), "is truncated"],
        [Png([["IHDR", header], ["IDAT", pixels, true], end]), "bad CRC in chunk IDAT"],
        [Png([["IDAT", pixels], ["IHDR", header], end]), "does not start with an IHDR chunk"],
        [Png([["IHDR", header], text("Selvanto-Parameters", "{}"), text("Selvanto-Parameters", "{}"), end]), "keeps Selvanto-Parameters twice"],
        [Png([["IHDR", header], ["zTXt", bomb], end]), "longer than 65536 bytes"],
        [new Uint8Array(16 * 1024 * 1024 + 1), "larger than 16 MB"],
    ];
    for (const [bytes, named] of cases) {
        await assert.rejects(PictureParametersText(bytes),
            (error) => error instanceof PictureFileFault && error.message.includes(named) && !error.message.includes("\n"), named);
    }
    // A whole PNG without the keyword is no fault: it holds no parameters.
    assert.strictEqual(await PictureParametersText(Png([["IHDR", header], text("Software", "x"), end])), null);
});

(async () => {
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
