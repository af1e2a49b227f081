// Reads 8-bit RGB and RGBA PNG files (what the game's screenshots and Chromium's are) into RGB.
import { inflateSync } from 'node:zlib';

export function decodePng(buffer) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('ascii', at + 4, at + 8);
    const body = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, non-interlaced PNG');
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error('only RGB and RGBA PNG');
    } else if (type === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      line[i] = (line[i] + predictor) & 255;
    }
    for (let x = 0; x < width; x++) line.copy(pixels, (y * width + x) * 3, x * channels, x * channels + 3);
    previous = line;
  }
  return { width, height, pixels };
}

// Mean colour of each cell of a grid laid over the picture: what a loose comparison looks at.
export function cells(image, columns, rows) {
  const out = [];
  for (let r = 0; r < rows; r++)
    for (let c = 0; c < columns; c++) {
      const sum = [0, 0, 0];
      let n = 0;
      for (let y = Math.floor((r * image.height) / rows); y < Math.floor(((r + 1) * image.height) / rows); y++)
        for (let x = Math.floor((c * image.width) / columns); x < Math.floor(((c + 1) * image.width) / columns); x++, n++)
          for (let k = 0; k < 3; k++) sum[k] += image.pixels[(y * image.width + x) * 3 + k];
      out.push(sum.map((s) => s / Math.max(n, 1)));
    }
  return out;
}

// Mean distance between the cells of two pictures, 0 (same) to 255.
export function cellDistance(a, b, columns = 16, rows = 9) {
  const ca = cells(a, columns, rows), cb = cells(b, columns, rows);
  let total = 0;
  for (let i = 0; i < ca.length; i++) total += Math.abs(ca[i][0] - cb[i][0]) + Math.abs(ca[i][1] - cb[i][1]) + Math.abs(ca[i][2] - cb[i][2]);
  return total / (ca.length * 3);
}
