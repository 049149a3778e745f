// Reads dropped picture files and writes saved ones off the page's thread:
// a crafted file of a million chunks, or the PNG of a large picture, would
// otherwise hold the page still for seconds.

import { PictureFileFault } from "./picture_file_fault.js";
import { RecipeFromParamsText } from "./picture_params.js";
import { EncodePicturePng, PictureParametersText } from "./png_file.js";

async function Read(file) {
    const text = await PictureParametersText(new Uint8Array(await file.arrayBuffer()));
    return RecipeFromParamsText(text);
}

// "read" answers with the recipe of a dropped file or the fault that
// finishes a sentence naming it; "encode" with the PNG of a picture.
onmessage = async (event) => {
    const { id, type } = event.data;
    try {
        if (type === "read") {
            postMessage({ id, recipe: await Read(event.data.file) });
        } else if (type === "encode") {
            const { width, height, pixels, software, params } = event.data;
            postMessage({ id, blob: await EncodePicturePng(width, height, new Uint8Array(pixels), software, params) });
        }
    } catch (error) {
        if (error instanceof PictureFileFault) postMessage({ id, fault: error.message });
        else postMessage({ id, error: `${error.name}: ${error.message}` });
    }
};
