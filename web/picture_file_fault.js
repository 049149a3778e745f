// A file the page cannot draw; the message finishes a sentence that starts
// with the file's name.
export class PictureFileFault extends Error {}
