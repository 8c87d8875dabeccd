// Looks at a running level through the page's state dump (Module._riftguard_state(), the
// headless runner's dump: every object with its world position, rotation and fields) and turns
// world points into page positions for the touch scripts (touch.mjs).

export class LevelState {
  constructor(dump) {
    this.frame = dump.frame;
    this.objects = dump.objects;
  }

  static async of(page) {
    return new LevelState(JSON.parse(await page.evaluate('UTF8ToString(Module._riftguard_state())')));
  }

  object(path) {
    const o = this.objects.find((x) => x.path === path);
    if (!o) throw new Error(`no object ${path} in frame ${this.frame}`);
    return o;
  }

  fields(path, type) {
    const c = this.object(path).components.find((x) => x.type === type);
    if (!c) throw new Error(`${path} has no ${type}`);
    return c.fields;
  }

  // The objects right under `parent` (the bullets under "ProjectileHolder").
  childrenOf(parent) {
    const depth = parent.split('/').length + 1;
    return this.objects.filter((o) => o.path.startsWith(parent + '/') && o.path.split('/').length === depth);
  }

  // The bullets in flight (not the muzzle flashes beside them).
  bullets() {
    return this.childrenOf('ProjectileHolder')
        .filter((o) => o.activeInHierarchy && o.components.some((c) => c.type.endsWith('BulletController')));
  }

  // Live enemies: objects with an enemy controller that is not dead.
  enemies() {
    return this.objects.filter((o) => o.activeInHierarchy &&
      o.components.some((c) => c.type === 'EnemyController' && !c.fields.dead));
  }

  // CSS pixels of a world point, through the orthographic main camera (its aspect the
  // screen's) on a page that the canvas fills.
  toPage([x, y], css) {
    const camera = this.object('Main Camera');
    const half = this.fields('Main Camera', 'Camera').orthographicSize;
    const aspect = css[0] / css[1];
    return [(0.5 + (x - camera.position[0]) / (2 * half * aspect)) * css[0],
            (0.5 - (y - camera.position[1]) / (2 * half)) * css[1]];
  }
}

// Degrees between the directions of two 2D vectors.
export function angleBetween([ax, ay], [bx, by]) {
  const d = Math.abs(Math.atan2(ay, ax) - Math.atan2(by, bx)) * (180 / Math.PI);
  return Math.min(d, 360 - d);
}

export const minus = (a, b) => [a[0] - b[0], a[1] - b[1]];
export const length = ([x, y]) => Math.hypot(x, y);
