// The recipe a Selvanto PNG's parameters text names, checked field by field
// as the desktop programs check it; what the generator itself must decide
// (whether the draws fit the options) the drawing worker checks.

import { MillisecondsPerDay } from "./picture_address.js";
import { PictureFileFault } from "./picture_file_fault.js";
import { ScaleFromText, ScaleTakes } from "./picture_scale.js";

function Field(params, key, wanted, accepts) {
    const value = params[key];
    if (!accepts(value))
        throw new PictureFileFault(`cannot be drawn again: its parameters need "${key}" as ${wanted}, `
            + (value === undefined ? "but it is missing" : `not ${JSON.stringify(value).slice(0, 40)}`));
    return value;
}

const isFlag = (value) => typeof value === "boolean";
const isWhole = (value) => Number.isInteger(value) && Math.abs(value) <= 1e15;

// The scale a file keeps: a whole number, or "M/120" for the finer scales.
function ScaleOf(value) {
    if (typeof value === "number") return isWhole(value) ? ScaleFromText(String(value)) : null;
    return typeof value === "string" ? ScaleFromText(value) : null;
}

// A file without "scale" keeps a picture of the window's size.
export function RecipeFromParams(params) {
    const recipe = {
        extra: Field(params, "extra", "true or false", isFlag),
        intensify: Field(params, "intensify", "true or false", isFlag),
        scale: params.scale === undefined ? null : ScaleOf(Field(params, "scale", ScaleTakes, (value) => ScaleOf(value) !== null)),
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

// The recipe of a parameters text, or a PictureFileFault.
export function RecipeFromParamsText(text) {
    if (text === null) throw new PictureFileFault("holds no picture parameters: it was not written by Selvanto");
    let params;
    try {
        params = JSON.parse(text);
    } catch {
        params = null;
    }
    if (params === null || typeof params !== "object" || Array.isArray(params))
        throw new PictureFileFault("holds picture parameters that are not a JSON object");
    return RecipeFromParams(params);
}
