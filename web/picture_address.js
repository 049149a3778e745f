// The page's address names the picture it shows: "#seed=1000&extra&intensify"
// for a seeded picture, "#draws=2348,1,1,61,135" for one drawn from its
// draws, and "&scale=2" or "&scale=235/120" after either for a picture at a
// scale of its own rather than the one that fills the page. Whether a draws
// list fits its options the generator decides, in the worker.

import { ScaleFromText, ScaleTakes, ScaleText } from "./picture_scale.js";

export const MillisecondsPerDay = 86400000;

// What an address's message quotes of a value at most: a long one is cut,
// so that the message stays one line.
const QuotedLength = 40;

// A recipe: { seed: number | null, draws: number[] | null, extra, intensify,
// scale: the numerator M of M/120, or null for the scale that fills the page }.
export function PictureAddress(recipe) {
    const parts = [recipe.seed !== null ? `seed=${recipe.seed}` : `draws=${recipe.draws.join(",")}`];
    if (recipe.extra) parts.push("extra");
    if (recipe.intensify) parts.push("intensify");
    if (recipe.scale !== null) parts.push(`scale=${ScaleText(recipe.scale)}`);
    return "#" + parts.join("&");
}

// Digits only, as many as a safe integer holds.
function WholeNumber(text) {
    return /^[0-9]{1,15}$/.test(text) ? Number(text) : null;
}

function Quoted(text) {
    return `'${text.length > QuotedLength ? text.slice(0, QuotedLength) + "…" : text}'`;
}

// The recipe an address names, or an Error whose message says in one line
// what is wrong and what is accepted. An empty address names no picture:
// null. The address is the part after "#", or the query after "?" of a
// link written by hand.
export function RecipeFromAddress(hash) {
    const text = decodeURIComponent(hash.replace(/^[#?]/, ""));
    if (text === "") return null;
    const recipe = { seed: null, draws: null, extra: false, intensify: false, scale: null };
    for (const part of text.split("&")) {
        const [name, value = undefined] = part.split(/=(.*)/s);
        if (name === "extra" && value === undefined) {
            recipe.extra = true;
        } else if (name === "intensify" && value === undefined) {
            recipe.intensify = true;
        } else if (name === "seed" && recipe.seed === null && recipe.draws === null) {
            recipe.seed = WholeNumber(value ?? "");
            if (recipe.seed === null || recipe.seed >= MillisecondsPerDay)
                throw new Error(`The address's seed ${Quoted(value ?? "")} is not a time of day in milliseconds, 0-${MillisecondsPerDay - 1}.`);
        } else if (name === "draws" && recipe.seed === null && recipe.draws === null) {
            recipe.draws = (value ?? "").split(",").map(WholeNumber);
            if (recipe.draws.includes(null))
                throw new Error(`The address's draws ${Quoted(value ?? "")} are not comma-separated whole numbers.`);
        } else if (name === "scale") {
            recipe.scale = ScaleFromText(value ?? "");
            if (recipe.scale === null) throw new Error(`The address's scale ${Quoted(value ?? "")} is not ${ScaleTakes}.`);
        } else {
            throw new Error(`The address names no picture: ${Quoted(part)} is not one of seed=MS, draws=D1,D2,..., extra, intensify, scale=N.`);
        }
    }
    if (recipe.seed === null && recipe.draws === null)
        throw new Error("The address names no picture: it needs seed=MS or draws=D1,D2,...");
    return recipe;
}

// The picture's name in file names, as the renderer names favourites.
export function PictureName(recipe) {
    const parts = [recipe.seed !== null ? String(recipe.seed) : "draws-" + recipe.draws.join("-")];
    if (recipe.extra) parts.push("extra");
    if (recipe.intensify) parts.push("intensify");
    if (recipe.scale !== null && recipe.scale !== 120) parts.push(`scale-${ScaleText(recipe.scale).replace("/", "-")}`);
    return parts.join("-");
}
