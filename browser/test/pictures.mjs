// Compares two PNG pictures with the browser's own decoder (in the page under test), so
// that the test needs no image library: the share of pixels whose colour differs by more
// than `tolerance` in any channel, and the mean difference per channel (0..255).
export async function comparePictures(page, actualPng, referencePng, tolerance = 32) {
  const expression = `(async () => {
    const load = async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.naturalWidth;
      c.height = img.naturalHeight;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, c.width, c.height);
    };
    const a = await load(${JSON.stringify(actualPng.toString('base64'))});
    const b = await load(${JSON.stringify(referencePng.toString('base64'))});
    if (a.width !== b.width || a.height !== b.height)
      return {sameSize: false, size: [a.width, a.height], referenceSize: [b.width, b.height]};
    let over = 0, sum = 0;
    for (let i = 0; i < a.data.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(a.data[i + k] - b.data[i + k]);
        sum += d;
        if (d > worst) worst = d;
      }
      if (worst > ${Number(tolerance)}) ++over;
    }
    const pixels = a.width * a.height;
    return {sameSize: true, size: [a.width, a.height], differing: over / pixels, meanDifference: sum / (pixels * 3)};
  })()`;
  return page.evaluate(expression);
}
