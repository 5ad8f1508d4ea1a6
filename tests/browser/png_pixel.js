// The colour of one pixel of an 8-bit RGB or RGBA, non-interlaced PNG (a browser's
// screenshot), for reading what a page shows where its own canvas may not look: a picture
// from a file: address taints the canvas.
'use strict';
const zlib = require('node:zlib');

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The pixels of the PNG: its width, height, and the RGB of each pixel row by row.
function pngPixels(png) {
  let width = 0;
  let height = 0;
  let channels = 0;
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const colourType = body[9];
      if (body[8] !== 8 || body[12] !== 0 || (colourType !== 2 && colourType !== 6)) {
        throw new Error('a PNG form this reader does not know');
      }
      channels = colourType === 6 ? 4 : 3;
    }
    if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rgb = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let r = 0; r < height; ++r) {
    const start = r * (stride + 1);
    const filter = raw[start];
    const row = Buffer.alloc(stride);
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const predictor = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      row[i] = (raw[start + 1 + i] + predictor) & 255;
    }
    for (let x = 0; x < width; ++x) row.copy(rgb, (r * width + x) * 3, x * channels, x * channels + 3);
    previous = row;
  }
  return { width, height, rgb };
}

function pngPixel(png, x, y) {
  const { width, rgb } = pngPixels(png);
  const at = (y * width + x) * 3;
  return Array.from(rgb.subarray(at, at + 3));
}

module.exports = { pngPixel, pngPixels };
