// The fields in plain words: each key's name and short explanation, and the hint
// under the game's message when it refuses a value. The panel shows the key beside
// the name, since the level file and its makers know the fields by their keys.

const unused = 'Kept in the file but not drawn: the game draws all four walls with the';

const words = {
  GF: ['Ground colour', 'Fills the screen before anything is drawn; Enter in the game lowers it by one.'],
  xF: ['Left edge', 'World x of the tile\'s left edge, in pixels.'],
  yF: ['Top edge', 'World y of the tile\'s top edge, in pixels; y grows down.'],
  tF: ['Floor picture', 'The floor tile picture it shows.'],
  tlu: ['Left wall set', `${unused} upper wall set.`],
  tou: ['Upper wall set', 'The upper floors\' strips, for all four walls.'],
  tru: ['Right wall set', `${unused} upper wall set.`],
  tuu: ['Bottom wall set', `${unused} upper wall set.`],
  blu: ['Left ground-floor set', `${unused} ground-floor set.`],
  bou: ['Ground-floor set', 'The ground floor\'s strips, for all four walls; 666: no ground floor.'],
  bru: ['Right ground-floor set', `${unused} ground-floor set.`],
  buu: ['Bottom ground-floor set', `${unused} ground-floor set.`],
  du: ['Roof picture', 'The roof picture, drawn at the height scale.'],
  xu: ['Left edge', 'World x of the footprint\'s left edge, in pixels.'],
  yu: ['Top edge', 'World y of the footprint\'s top edge, in pixels; y grows down.'],
  bu: ['Width', 'The footprint\'s extent along x, in pixels; 0 leaves the building out.'],
  hu: ['Depth', 'The footprint\'s extent along y, in pixels.'],
  tu: ['Height scale', 'The scale the roof is drawn at: the higher, the taller the building.'],
  au: ['Base scale', 'The scale the walls start at; exactly 1 stands on the ground and stops the tank.'],
};

const realKeys = new Set(['tu', 'au']);
const colourKeys = new Set(['GF', 'du']);

// The name a field is shown with, and its explanation.
export const fieldName = (key) => words[key]?.[0] ?? key;
export const fieldExplanation = (key) => words[key]?.[1] ?? '';
// The accessible name: "Height scale (tu)".
export const fieldLabel = (key) => `${fieldName(key)} (${key})`;

// What the game reads in a field, for the line under a refused value; the decimal
// separator is the one the game reads real numbers with here.
export function refusalHint(key, decimalSeparator) {
  if (realKeys.has(key)) {
    return `Give a number such as 1${decimalSeparator}25, with "${decimalSeparator}" before the decimals.`;
  }
  if (colourKeys.has(key)) {
    return 'Give a whole number, $ and hexadecimal digits (such as $3A6B4A), or a colour name such as clGreen.';
  }
  return 'Give a whole number from -2147483648 to 2147483647, such as 64.';
}
