// The page's address names the picture it shows: "#seed=1000&extra&intensify"
// for a seeded picture, "#draws=2348,1,1,61,135" for one drawn from its
// draws, and "&scale=2" after either for a scale other than 1. Whether a
// draws list fits its options the generator decides, in the worker.
"use strict";

const MillisecondsPerDay = 86400000;
const MaxScale = 8;

// A recipe: { seed: number | null, draws: number[] | null, extra, intensify, scale }.
function PictureAddress(recipe) {
    const parts = [recipe.seed !== null ? `seed=${recipe.seed}` : `draws=${recipe.draws.join(",")}`];
    if (recipe.extra) parts.push("extra");
    if (recipe.intensify) parts.push("intensify");
    if (recipe.scale !== 1) parts.push(`scale=${recipe.scale}`);
    return "#" + parts.join("&");
}

// Digits only, as many as a safe integer holds.
function WholeNumber(text) {
    return /^[0-9]{1,15}$/.test(text) ? Number(text) : null;
}

// The recipe an address names, or an Error whose message says in one line
// what is wrong and what is accepted. An empty address names no picture: null.
function RecipeFromAddress(hash) {
    const text = decodeURIComponent(hash.replace(/^#/, ""));
    if (text === "") return null;
    const recipe = { seed: null, draws: null, extra: false, intensify: false, scale: 1 };
    for (const part of text.split("&")) {
        const [name, value] = part.split(/=(.*)/s);
        if (name === "extra" && value === undefined) {
            recipe.extra = true;
        } else if (name === "intensify" && value === undefined) {
            recipe.intensify = true;
        } else if (name === "seed" && recipe.seed === null && recipe.draws === null) {
            recipe.seed = WholeNumber(value ?? "");
            if (recipe.seed === null || recipe.seed >= MillisecondsPerDay)
                throw new Error(`The address's seed '${value ?? ""}' is not a time of day in milliseconds, 0-${MillisecondsPerDay - 1}.`);
        } else if (name === "draws" && recipe.seed === null && recipe.draws === null) {
            recipe.draws = (value ?? "").split(",").map(WholeNumber);
            if (recipe.draws.includes(null))
                throw new Error(`The address's draws '${value ?? ""}' are not comma-separated whole numbers.`);
        } else if (name === "scale") {
            recipe.scale = WholeNumber(value ?? "");
            if (recipe.scale === null || recipe.scale < 1 || recipe.scale > MaxScale)
                throw new Error(`The address's scale '${value ?? ""}' is not a whole number 1-${MaxScale}.`);
        } else {
            throw new Error(`The address names no picture: '${part}' is not one of seed=MS, draws=D1,D2,..., extra, intensify, scale=N.`);
        }
    }
    if (recipe.seed === null && recipe.draws === null)
        throw new Error("The address names no picture: it needs seed=MS or draws=D1,D2,...");
    return recipe;
}

// The picture's name in file names, as the renderer names favourites.
function PictureName(recipe) {
    const parts = [recipe.seed !== null ? String(recipe.seed) : "draws-" + recipe.draws.join("-")];
    if (recipe.extra) parts.push("extra");
    if (recipe.intensify) parts.push("intensify");
    if (recipe.scale !== 1) parts.push(`scale-${recipe.scale}`);
    return parts.join("-");
}

if (typeof module !== "undefined") module.exports = { PictureAddress, RecipeFromAddress, PictureName, MillisecondsPerDay };
