// Selvanto's PNG files in the browser: writing a picture as the desktop
// programs write it (8-bit RGB at 96 dpi, the Software and
// Selvanto-Parameters text chunks before the image data), and finding the
// parameters in a dropped file after checking its chunks.
import { PictureFileFault } from "./picture_file_fault.js";

const PngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const SoftwareKeyword = "Software";
const ParametersKeyword = "Selvanto-Parameters";
// 96 dots per inch, as every Selvanto picture says.
const DotsPerMeter = 3780;
// Larger files are refused unread, as the desktop programs refuse them.
const MaxPictureFileBytes = 16 * 1024 * 1024;
const MaxPngTextBytes = 64 * 1024;
// A Selvanto picture has a few dozen chunks; a file of a million tiny ones
// is refused before it costs seconds.
const MaxPngChunks = 65536;

const CrcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
        let c = n;
        for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        table[n] = c >>> 0;
    }
    return table;
})();

function Crc32(bytes) {
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; ++i) c = CrcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function Latin1Bytes(text) {
    return Uint8Array.from(text, (character) => character.charCodeAt(0) & 0xff);
}

function Chunk(type, data) {
    const chunk = new Uint8Array(12 + data.length);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, data.length);
    chunk.set(Latin1Bytes(type), 4);
    chunk.set(data, 8);
    view.setUint32(8 + data.length, Crc32(chunk.subarray(4, 8 + data.length)));
    return chunk;
}

function TextChunk(keyword, text) {
    return Chunk("tEXt", Latin1Bytes(keyword + "\0" + text));
}

async function Deflate(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream("deflate"));
    return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The inflated bytes; null if there are more than limit; throws
// PictureFileFault for a stream that is not whole deflate data (truncated,
// garbage, a bad checksum, anything after its end).
async function Inflate(bytes, limit) {
    const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate")).getReader();
    const pieces = [];
    let length = 0;
    for (;;) {
        let piece;
        try {
            piece = await reader.read();
        } catch {
            throw new PictureFileFault(`is damaged: its ${ParametersKeyword} text chunk is not whole compressed data`);
        }
        const { done, value } = piece;
        if (done) break;
        length += value.length;
        if (length > limit) {
            reader.cancel();
            return null;
        }
        pieces.push(value);
    }
    return new Uint8Array(await new Blob(pieces).arrayBuffer());
}

// rgba: the canvas's bytes, four per pixel; the file keeps red, green and
// blue. parametersText is the JSON object the desktop programs write.
export async function EncodePicturePng(width, height, rgba, softwareText, parametersText) {
    const rows = new Uint8Array(height * (1 + 3 * width));
    for (let y = 0, at = 0, from = 0; y < height; ++y) {
        rows[at++] = 0; // no filter
        for (let x = 0; x < width; ++x, from += 4) {
            rows[at++] = rgba[from];
            rows[at++] = rgba[from + 1];
            rows[at++] = rgba[from + 2];
        }
    }
    const header = new Uint8Array(13);
    const headerView = new DataView(header.buffer);
    headerView.setUint32(0, width);
    headerView.setUint32(4, height);
    header.set([8, 2, 0, 0, 0], 8); // 8-bit RGB, deflate, no interlace
    const density = new Uint8Array(9);
    const densityView = new DataView(density.buffer);
    densityView.setUint32(0, DotsPerMeter);
    densityView.setUint32(4, DotsPerMeter);
    density[8] = 1; // per metre
    return new Blob([
        new Uint8Array(PngSignature),
        Chunk("IHDR", header),
        Chunk("pHYs", density),
        TextChunk(SoftwareKeyword, softwareText),
        TextChunk(ParametersKeyword, parametersText),
        Chunk("IDAT", await Deflate(rows)),
        Chunk("IEND", new Uint8Array(0)),
    ], { type: "image/png" });
}

async function TextOfChunk(type, data) {
    const keywordEnd = data.indexOf(0);
    const keyword = new TextDecoder("latin1").decode(data.subarray(0, keywordEnd));
    if (keyword !== ParametersKeyword) return null;
    let rest = data.subarray(keywordEnd + 1);
    let decoder = new TextDecoder("latin1");
    let compressed = type === "zTXt";
    if (type === "zTXt") {
        rest = rest.subarray(1);
    } else if (type === "iTXt") {
        compressed = rest[0] === 1;
        const languageEnd = rest.indexOf(0, 2);
        const translatedEnd = rest.indexOf(0, languageEnd + 1);
        rest = rest.subarray(translatedEnd + 1);
        decoder = new TextDecoder("utf-8");
    }
    const text = compressed ? await Inflate(rest, MaxPngTextBytes) : rest;
    if (text === null || text.length > MaxPngTextBytes)
        throw new PictureFileFault(`has a ${ParametersKeyword} text chunk longer than ${MaxPngTextBytes} bytes`);
    return decoder.decode(text);
}

// The parameters text of a PNG file, or null for a PNG without one. Throws
// PictureFileFault for anything but a whole PNG: the signature, IHDR first,
// every chunk inside the file with a good CRC, an IEND chunk.
export async function PictureParametersText(bytes) {
    if (bytes.length > MaxPictureFileBytes)
        throw new PictureFileFault(`is larger than ${MaxPictureFileBytes >> 20} MB, too large to be a picture Selvanto wrote`);
    if (bytes.length < 8 || PngSignature.some((byte, i) => bytes[i] !== byte))
        throw new PictureFileFault("is not a PNG file");
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let text = null;
    let at = 8;
    for (let chunks = 0; ; ++chunks) {
        if (chunks === MaxPngChunks)
            throw new PictureFileFault(`has more than ${MaxPngChunks} chunks, far more than a picture Selvanto wrote`);
        if (at + 12 > bytes.length) throw new PictureFileFault("is truncated: it ends before its IEND chunk");
        const length = view.getUint32(at);
        const type = new TextDecoder("latin1").decode(bytes.subarray(at + 4, at + 8));
        if (length > bytes.length - at - 12)
            throw new PictureFileFault(`is truncated: chunk ${type} claims ${length} bytes, but the file ends ${bytes.length - at - 12} bytes later`);
        const data = bytes.subarray(at + 8, at + 8 + length);
        if (Crc32(bytes.subarray(at + 4, at + 8 + length)) !== view.getUint32(at + 8 + length))
            throw new PictureFileFault(`is damaged: bad CRC in chunk ${type}`);
        if (chunks === 0 && type !== "IHDR") throw new PictureFileFault("is damaged: it does not start with an IHDR chunk");
        if (type === "IEND") return text;
        if (type === "tEXt" || type === "zTXt" || type === "iTXt") {
            const found = await TextOfChunk(type, data);
            if (found !== null && text !== null) throw new PictureFileFault(`keeps ${ParametersKeyword} twice`);
            if (found !== null) text = found;
        }
        at += 12 + length;
    }
}

