// The desktop's favourites file, line by line: "43200000 xi 1766016000 9f8f"
// is the seed (or "d" and the draws), the options ("x" extra formula, "i"
// intensify, "-" neither), the time in seconds since 1970 and a CRC-16 of
// the rest of the line, as the window writes it. Whether a line's draws fit
// its options the generator decides.

import { MillisecondsPerDay } from "./picture_address.js";

// The longest line any picture makes; a longer one is damage.
const MaxLineBytes = 256;
const OptionsFields = { "-": [false, false], "x": [true, false], "i": [false, true], "xi": [true, true] };

// CRC-16/X-25, as Qt's qChecksum computes it, over a line's Latin-1 bytes.
function Crc16(text) {
    let crc = 0xffff;
    for (let i = 0; i < text.length; ++i) {
        crc ^= text.charCodeAt(i) & 0xff;
        for (let k = 0; k < 8; ++k) crc = crc & 1 ? (crc >>> 1) ^ 0x8408 : crc >>> 1;
    }
    return ((crc ^ 0xffff) & 0xffff).toString(16).padStart(4, "0");
}

// A kept picture: { seed: number | null, draws: number[] | null, extra,
// intensify, time: seconds since 1970 }.
export function EntryText(entry) {
    const origin = entry.seed !== null ? String(entry.seed) : "d" + entry.draws.join(",");
    const options = (entry.extra ? "x" : "") + (entry.intensify ? "i" : "") || "-";
    return `${origin} ${options}`;
}

export function EntryLine(entry) {
    const text = `${EntryText(entry)} ${Math.floor(entry.time)}`;
    return `${text} ${Crc16(text)}\n`;
}

function Whole(text, digits) {
    return new RegExp(`^[0-9]{1,${digits}}$`).test(text) ? Number(text) : null;
}

// The entry a line keeps, or null for a damaged line.
export function ParseEntryLine(line) {
    if (line.length > MaxLineBytes) return null;
    const fields = line.split(" ");
    if (fields.length !== 4 || fields[3] !== Crc16(fields.slice(0, 3).join(" "))) return null;
    const [origin, options, time] = fields;
    if (!(options in OptionsFields) || !/^-?[0-9]{1,18}$/.test(time)) return null;
    const [extra, intensify] = OptionsFields[options];
    const entry = { seed: null, draws: null, extra, intensify, time: Number(time) };
    if (origin.startsWith("d")) {
        entry.draws = origin.slice(1).split(",").map((draw) => Whole(draw, 9));
        if (entry.draws.includes(null)) return null;
    } else {
        entry.seed = Whole(origin, 8);
        if (entry.seed === null || entry.seed >= MillisecondsPerDay) return null;
    }
    return entry;
}

// The entries of a file's text and how many lines were set aside; blank
// lines are dropped, and lines ending in CR LF read as they are.
export function ParseFavourites(text) {
    const entries = [];
    let damaged = 0;
    for (const line of text.split("\n")) {
        const bare = line.endsWith("\r") ? line.slice(0, -1) : line;
        if (bare === "") continue;
        const entry = ParseEntryLine(bare);
        if (entry === null) damaged += 1;
        else entries.push(entry);
    }
    return { entries, damaged };
}

export function FavouritesText(entries) {
    return entries.map(EntryLine).join("");
}
