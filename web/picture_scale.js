// A picture's scale, M/120 for M 120-960 (the whole scales 1-8 among them),
// kept as its numerator M; written as the desktop programs write it: N for a
// whole scale, "M/120" otherwise.

export const ScaleDenominator = 120;
export const MinScale = ScaleDenominator;
export const MaxScale = 8 * ScaleDenominator;
export const BaseWidth = 780;
export const BaseHeight = 550;

export const ScaleTakes = `a scale N, 1-${MaxScale / ScaleDenominator}, or M/${ScaleDenominator} for M ${MinScale}-${MaxScale}`;

// Digits only, and few enough that no number in range overflows.
function SmallNumber(text) {
    return /^[0-9]{1,6}$/.test(text) ? Number(text) : null;
}

// The numerator a scale's text names, or null.
export function ScaleFromText(text) {
    const over = `/${ScaleDenominator}`;
    if (text.endsWith(over)) {
        const numerator = SmallNumber(text.slice(0, -over.length));
        return numerator !== null && numerator >= MinScale && numerator <= MaxScale ? numerator : null;
    }
    const factor = SmallNumber(text);
    return factor !== null && factor >= 1 && factor <= MaxScale / ScaleDenominator ? factor * ScaleDenominator : null;
}

export function ScaleText(numerator) {
    return numerator % ScaleDenominator === 0 ? String(numerator / ScaleDenominator) : `${numerator}/${ScaleDenominator}`;
}

// The scale as the parameters text keeps it: a number when whole.
export function ScaleJson(numerator) {
    return numerator % ScaleDenominator === 0 ? numerator / ScaleDenominator : ScaleText(numerator);
}

export function ScaledWidth(numerator) {
    return Math.floor(BaseWidth * numerator / ScaleDenominator);
}

export function ScaledHeight(numerator) {
    return Math.floor(BaseHeight * numerator / ScaleDenominator);
}

// The largest scale whose picture fits in width x height pixels, as
// selvanto-render --fit picks it, or null where even the base picture does
// not fit.
export function LargestFittingScale(width, height) {
    for (let numerator = MaxScale; numerator >= MinScale; --numerator) {
        if (ScaledWidth(numerator) <= width && ScaledHeight(numerator) <= height) return numerator;
    }
    return null;
}
