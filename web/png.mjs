// Reads a PNG file into RGBA pixels: what the snapshot tool writes (palette
// colour, 1 to 8 bits) and plain RGB / RGBA, not interlaced. Enough to compare
// a page of the in-memory display with the canvas, with no package of its own.
import { readFileSync } from "node:fs";
import { inflateSync } from "node:zlib";

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the per-row filters; `bpp` is the bytes per pixel, at least 1.
function unfilter(data, height, stride, bpp) {
  const out = Buffer.alloc(height * stride);
  let at = 0;
  for (let y = 0; y < height; ++y) {
    const filter = data[at++];
    const row = y * stride;
    for (let x = 0; x < stride; ++x) {
      const raw = data[at++];
      const left = x >= bpp ? out[row + x - bpp] : 0;
      const up = y > 0 ? out[row - stride + x] : 0;
      const upLeft = y > 0 && x >= bpp ? out[row - stride + x - bpp] : 0;
      let value;
      switch (filter) {
        case 0: value = raw; break;
        case 1: value = raw + left; break;
        case 2: value = raw + up; break;
        case 3: value = raw + ((left + up) >> 1); break;
        case 4: value = raw + paeth(left, up, upLeft); break;
        default: throw new Error(`PNG row ${y}: unknown filter ${filter}`);
      }
      out[row + x] = value & 0xff;
    }
  }
  return out;
}

export function readPng(path) {
  const file = readFileSync(path);
  if (!file.subarray(0, 8).equals(signature)) throw new Error(`${path}: not a PNG file`);
  let width = 0, height = 0, depth = 0, colourType = 0, interlace = 0;
  let palette = null;
  const compressed = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString("latin1", at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colourType = body[9];
      interlace = body[12];
    } else if (type === "PLTE") {
      palette = body;
    } else if (type === "IDAT") {
      compressed.push(body);
    } else if (type === "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (interlace !== 0) throw new Error(`${path}: interlaced PNG`);
  const channels = { 2: 3, 3: 1, 6: 4 }[colourType];
  if (!channels || (colourType !== 3 && depth !== 8)) {
    throw new Error(`${path}: colour type ${colourType} at ${depth} bits is not read here`);
  }
  const stride = Math.ceil((width * channels * depth) / 8);
  const bpp = Math.max(1, (channels * depth) >> 3);
  const rows = unfilter(inflateSync(Buffer.concat(compressed)), height, stride, bpp);
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      if (colourType === 3) {
        const bit = x * depth;
        const index = (rows[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        if (!palette || 3 * index + 2 >= palette.length) {
          throw new Error(`${path}: pixel (${x}, ${y}) has colour ${index} beyond the palette`);
        }
        rgba[o] = palette[3 * index];
        rgba[o + 1] = palette[3 * index + 1];
        rgba[o + 2] = palette[3 * index + 2];
        rgba[o + 3] = 255;
      } else {
        const i = y * stride + x * channels;
        rgba[o] = rows[i];
        rgba[o + 1] = rows[i + 1];
        rgba[o + 2] = rows[i + 2];
        rgba[o + 3] = channels === 4 ? rows[i + 3] : 255;
      }
    }
  }
  return { width, height, rgba };
}
