// Fingers on the game's page, through the browser's own touch input (the DevTools
// protocol's Input.dispatchTouchEvent), so that the events reach the canvas exactly as a
// phone's do. Positions are CSS pixels from the top left of the page (the canvas fills it),
// or game pixels from the lower left ({game: [x, y]}), as the game and the headless runner's
// input scripts count them.
//
// A touch script is a list of steps, run in order:
//   {down: 'aim', at: [x, y]}   a finger named 'aim' touches      ({game: [x, y]} instead of at)
//   {move: 'aim', to: [x, y]}   it slides there (in `steps` moves, default 1)
//   {up: 'aim'}                 it lifts
//   {tap: [x, y]}               a short touch (down, two frames, up); {tap: {game: [x, y]}} too
//   {frames: n}                 the game plays n frames
//   {mouse: 'down'|'up', at: [x, y]}   the left mouse button, for the desktop's finger 0

// Resolves once the game has played `count` more frames.
export async function waitFrames(page, count = 1) {
  const start = await page.evaluate('Module._riftguard_frames()');
  await page.waitFor(`Module._riftguard_frames() >= ${start + count}`, {what: `${count} frames`});
}

// CSS pixels of a point given in game pixels (from the lower left of the screen).
export async function gameToPage(page, [x, y]) {
  const {screen} = JSON.parse(await page.evaluate('UTF8ToString(Module._riftguard_touches())'));
  const css = await page.evaluate('[innerWidth, innerHeight]');
  return [(x / screen[0]) * css[0], (1 - y / screen[1]) * css[1]];
}

export class Fingers {
  constructor(page) {
    this.page = page;
    this.points = new Map(); // name -> {x, y, id}
    this.nextId = 1;
  }

  async position(step) {
    if (step.game) return gameToPage(this.page, step.game);
    const p = step.at || step.to;
    if (!Array.isArray(p)) throw new Error(`touch step without a position: ${JSON.stringify(step)}`);
    return p;
  }

  // Chromium's touch input takes the points that change: the ones that touch, move or lift.
  async dispatch(type, {x, y, id}) {
    await this.page.send('Input.dispatchTouchEvent', {
      type, touchPoints: [{x, y, id, radiusX: 4, radiusY: 4, force: 1}],
    });
  }

  async down(name, [x, y]) {
    if (this.points.has(name)) throw new Error(`finger '${name}' is already down`);
    const p = {x, y, id: this.nextId++};
    this.points.set(name, p);
    await this.dispatch('touchStart', p);
  }

  async move(name, [x, y], steps = 1) {
    const p = this.points.get(name);
    if (!p) throw new Error(`finger '${name}' is not down`);
    const [x0, y0] = [p.x, p.y];
    for (let i = 1; i <= steps; ++i) {
      p.x = x0 + ((x - x0) * i) / steps;
      p.y = y0 + ((y - y0) * i) / steps;
      await this.dispatch('touchMove', p);
      if (i < steps) await waitFrames(this.page, 1);
    }
  }

  async up(name) {
    const p = this.points.get(name);
    if (!p) throw new Error(`finger '${name}' is not down`);
    this.points.delete(name);
    await this.dispatch('touchEnd', p);
  }

  async mouse(kind, [x, y]) {
    await this.page.send('Input.dispatchMouseEvent', {
      type: kind === 'down' ? 'mousePressed' : 'mouseReleased', x, y, button: 'left', clickCount: 1,
    });
  }

  async run(script) {
    for (const step of script) {
      if (step.down) await this.down(step.down, await this.position(step));
      else if (step.move) await this.move(step.move, await this.position(step), step.steps || 1);
      else if (step.up) await this.up(step.up);
      else if (step.tap) {
        const name = `tap${this.nextId}`;
        await this.down(name, await this.position(Array.isArray(step.tap) ? {at: step.tap} : step.tap));
        await waitFrames(this.page, 2);
        await this.up(name);
      } else if (step.frames) await waitFrames(this.page, step.frames);
      else if (step.mouse) await this.mouse(step.mouse, await this.position(step));
      else throw new Error(`unknown touch step ${JSON.stringify(step)}`);
    }
  }
}

// Runs a touch script (see above) on the page; returns the fingers, still down where the
// script left them.
export async function runTouchScript(page, script, fingers = new Fingers(page)) {
  await fingers.run(script);
  return fingers;
}
