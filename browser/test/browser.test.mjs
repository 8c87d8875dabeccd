// The browser build in Debian's headless chromium, as a phone opens it: "Level - 1" at a
// phone's size and pixel ratio, a screenshot compared with the reference, touches on the
// canvas becoming the game's fingers 1, 2, ... (the mouse finger 0), the sound waiting for
// the first touch, the player aiming, firing and teleporting with those touches, and a save
// slot kept in the browser's storage across a reload. The time to the first playable frame is
// printed as a diagnostic.
//   node --test browser/test/browser.test.mjs        (scripts/web-test.sh builds the page first)
// $RIFTGUARD_WEB_SITE: the built site (default build/web/site); $RIFTGUARD_UPDATE_REFERENCE=1
// rewrites the reference picture; pictures of the run go to $RIFTGUARD_WEB_OUTPUT
// (default build/web/test-output).
import assert from 'node:assert/strict';
import {existsSync, mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {launch} from './cdp.mjs';
import {comparePictures} from './pictures.mjs';
import {LevelState, angleBetween, length, minus} from './level.mjs';
import {Fingers, runTouchScript, waitFrames} from './touch.mjs';
import {startServer} from '../tools/serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.RIFTGUARD_WEB_SITE || path.join(root, 'build/web/site');
const output = process.env.RIFTGUARD_WEB_OUTPUT || path.join(root, 'build/web/test-output');
const reference = path.join(root, 'browser/reference/level_1_844x390.png');

// A landscape phone: 844x390 CSS pixels at a device pixel ratio of 2.
const PHONE = {width: 844, height: 390, deviceScaleFactor: 2, mobile: true};
const STILL_FRAME = 480;

const touchesOf = async (page) => JSON.parse(await page.evaluate('UTF8ToString(Module._riftguard_touches())'));
const fingerLog = async (page) => JSON.parse(await page.evaluate('UTF8ToString(Module._riftguard_finger_log())'));
// A touch's position to the pixel (the browser hands fractions of CSS pixels through).
const at = (t) => [Math.round(t.x), Math.round(t.y)];
const fileText = (page, file) =>
  page.evaluate(`(() => { try { return FS.readFile(${JSON.stringify(file)}, {encoding: 'utf8'}); } catch { return null; } })()`);

// Turns the page to `metrics` and waits until the game's screen follows.
async function turnTo(page, metrics) {
  await page.send('Emulation.setDeviceMetricsOverride', metrics);
  await page.waitFor(`JSON.parse(UTF8ToString(Module._riftguard_touches())).screen[0] === ${metrics.width * 2}`,
                     {what: `the screen at ${metrics.width}x${metrics.height}`});
}

// The newest bullet in flight: the one nearest the muzzle that has left it.
// The bullet in flight that flies closest to the line from the muzzle to `target`, with how
// many degrees it is off that line. Not simply the newest: under load a frame can be long, and
// the bullet nearest the muzzle may be one fired while the torso was still turning.
function bestAimedBullet(state, target) {
  const muzzle = state.object('Player/PlayerGraphics/Torso/Source').position;
  const aimed = state.bullets()
                    .map((b) => b.position)
                    .filter((p) => length(minus(p, muzzle)) > 0.5)
                    .map((p) => ({bullet: p, off: angleBetween(minus(p, muzzle), minus(target, muzzle))}))
                    .sort((a, b) => a.off - b.off);
  return aimed.length ? aimed[0] : null;
}

async function openPhonePage(browser, query) {
  const page = await browser.newPage();
  await page.send('Emulation.setDeviceMetricsOverride', PHONE);
  await page.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  await page.goto(`${baseUrl}?${query}`);
  await page.waitFor('window.riftguardFirstFrameMs', {what: 'the first frame'});
  return page;
}

let server, browser, baseUrl, page;

describe('the browser build', () => {
  before(async () => {
    assert.ok(existsSync(path.join(site, 'riftguard.wasm')), `no browser build in ${site}`);
    mkdirSync(output, {recursive: true});
    server = await startServer({root: site});
    baseUrl = `http://127.0.0.1:${server.address().port}/`;
    // Chromium's own rule, as on a phone: no sound before the player touches the page.
    browser = await launch();
    page = await openPhonePage(browser, 'scene=Level%20-%201&slot=Slot1&fixed-step&stop-at=' + STILL_FRAME);
  });

  after(async () => {
    await browser?.close();
    server?.close();
  });

  it('fills the screen at the device pixel ratio and draws "Level - 1" as the reference shows', async (t) => {
    // From opening the address in a fresh browser profile to the first frame of the level.
    t.diagnostic(`first playable frame after ${Math.round(await page.evaluate('window.riftguardFirstFrameMs'))} ms`);
    await page.waitFor(`Module._riftguard_frames() >= ${STILL_FRAME}`, {what: `frame ${STILL_FRAME}`});
    const {screen} = await touchesOf(page);
    assert.deepEqual(screen, [PHONE.width * 2, PHONE.height * 2]);
    assert.equal(await page.evaluate(`document.getElementById('loading').classList.contains('done')`), true);
    const shot = await page.screenshot();
    writeFileSync(path.join(output, 'level_1_844x390.png'), shot);
    if (process.env.RIFTGUARD_UPDATE_REFERENCE === '1' || !existsSync(reference)) {
      mkdirSync(path.dirname(reference), {recursive: true});
      writeFileSync(reference, shot);
    }
    const diff = await comparePictures(page, shot, readFileSync(reference));
    assert.ok(diff.sameSize, `screenshot ${diff.size} against reference ${diff.referenceSize}`);
    assert.ok(diff.differing < 0.01 && diff.meanDifference < 2,
              `screenshot differs from ${reference}: ${JSON.stringify(diff)} (see ${output})`);
  });

  it('keeps the sound suspended until the first touch, then plays it', async () => {
    assert.equal(await page.evaluate('Module.riftguardAudioState()'), 'suspended');
    await page.evaluate('Module._riftguard_stop_at(0)');
    await runTouchScript(page, [{tap: [422, 195]}, {frames: 2}]);
    await page.waitFor(`Module.riftguardAudioState() === 'running'`, {what: 'the sound to start', timeoutMs: 5000});
  });

  it('turns touches into fingers 1, 2, ... (the lowest free one) and the mouse into finger 0', async () => {
    await waitFrames(page, 2);
    await fingerLog(page); // what the sound's tap left
    const fingers = new Fingers(page);
    await runTouchScript(page, [{down: 'a', at: [100, 90]}, {frames: 2}], fingers);
    let now = await touchesOf(page);
    assert.equal(now.touches.length, 1);
    // Screen pixels from the lower left, at the pixel ratio.
    assert.deepEqual([now.touches[0].id, ...at(now.touches[0])], [1, 200, (390 - 90) * 2]);

    await runTouchScript(page, [
      {down: 'b', at: [600, 300]}, {frames: 2},
      {move: 'a', to: [150, 100]}, {frames: 2},
    ], fingers);
    now = await touchesOf(page);
    const byId = Object.fromEntries(now.touches.map((t) => [t.id, t]));
    assert.deepEqual(Object.keys(byId).map(Number).sort(), [1, 2]);
    assert.deepEqual(at(byId[1]), [300, 580]);
    assert.deepEqual(at(byId[2]), [1200, 180]);

    await runTouchScript(page, [
      {up: 'a'}, {frames: 2},
      {down: 'c', at: [400, 200]}, {frames: 2}, // takes the freed 1 while 2 is still down
      {up: 'b'}, {up: 'c'}, {frames: 2},
      {mouse: 'down', at: [300, 150]}, {frames: 2}, {mouse: 'up', at: [300, 150]}, {frames: 2},
    ], fingers);
    const events = (await fingerLog(page)).map((e) => `${e.id} ${e.phase}`);
    assert.deepEqual(events, [
      '1 Began', '2 Began', '1 Ended', '1 Began', '2 Ended', '1 Ended', '0 Began', '0 Ended',
    ]);
    assert.equal((await touchesOf(page)).touches.length, 0);
  });

  it('follows the phone turned upright, fingers included', async () => {
    await page.send('Emulation.setDeviceMetricsOverride', {...PHONE, width: PHONE.height, height: PHONE.width});
    await page.waitFor(`JSON.parse(UTF8ToString(Module._riftguard_touches())).screen[0] === ${PHONE.height * 2}`,
                       {what: 'the upright screen'});
    assert.deepEqual((await touchesOf(page)).screen, [PHONE.height * 2, PHONE.width * 2]);
    const fingers = await runTouchScript(page, [{down: 'upright', at: [300, 800]}, {frames: 2}]);
    assert.deepEqual(at((await touchesOf(page)).touches[0]), [600, (844 - 800) * 2]);
    await runTouchScript(page, [{up: 'upright'}, {frames: 2}], fingers);
    await page.send('Emulation.setDeviceMetricsOverride', PHONE);
    await page.waitFor(`JSON.parse(UTF8ToString(Module._riftguard_touches())).screen[0] === ${PHONE.width * 2}`,
                       {what: 'the sideways screen'});
  });

  it('aims, fires and teleports the player of "Level - 1" with touches, a save slot loaded', async () => {
    await waitFrames(page, 2);
    const css = [PHONE.width, PHONE.height];
    const player = 'Player';
    const torso = 'Player/PlayerGraphics/Torso';
    let state = await LevelState.of(page);
    assert.equal(state.fields('LevelManager', 'LevelManager').levelName, 'Level - 1');
    assert.equal(state.fields(player, 'PlayerController').CurrentTP, 'TeleportSpots/SpotEast:PlayerTP');
    state.object('Database'); // the save slot's keeper, made before the level as the menu does
    const start = state.object(player).position;

    // One finger aims where it touches and fires while it stays down: up and left, then down
    // and left of the character. A bullet flies from the muzzle towards the finger.
    const fingers = new Fingers(page);
    const heading = (degrees) => [Math.cos((degrees * Math.PI) / 180), Math.sin((degrees * Math.PI) / 180)];
    let lastTurn = state.object(torso).rotation[2];
    for (const [i, target] of [[-2, 3.2], [-2, -3.5]].entries()) {
      const at = state.toPage(target, css);
      await runTouchScript(page, [i === 0 ? {down: 'fire', at} : {move: 'fire', to: at}, {frames: 20}], fingers);
      state = await LevelState.of(page);
      assert.equal(state.fields('Player/Weapons', 'WeaponManager').CurrentlyShoting, true, `firing at ${target}`);
      assert.equal(state.fields(player, 'PlayerController').isLookingRight, false, 'the character faces left');
      const turn = state.object(torso).rotation[2];
      assert.ok(angleBetween(heading(turn), heading(lastTurn)) > 20,
                `the torso turned towards ${target} (from ${lastTurn} to ${turn} degrees)`);
      lastTurn = turn;
      const shot = bestAimedBullet(state, target);
      assert.ok(shot, `no bullet flies after touching ${target}`);
      assert.ok(shot.off < 8, `the best-aimed bullet, at ${shot.bullet}, flies ${shot.off.toFixed(1)} degrees off the aim at ${target}`);
    }
    await runTouchScript(page, [{up: 'fire'}, {frames: 5}], fingers);
    state = await LevelState.of(page);
    assert.equal(state.fields('Player/Weapons', 'WeaponManager').CurrentlyShoting, false, 'the finger is up');

    // A tap on another teleport spot moves the character there.
    const west = state.object('TeleportSpots/SpotWest').position;
    await runTouchScript(page, [{tap: state.toPage([west[0], west[1] + 0.2], css)}, {frames: 5}], fingers);
    state = await LevelState.of(page);
    assert.equal(state.fields(player, 'PlayerController').CurrentTP, 'TeleportSpots/SpotWest:PlayerTP');
    const moved = state.object(player).position;
    assert.ok(length(minus(moved, west)) < 0.5 && length(minus(moved, start)) > 5,
              `the character went from ${start} to ${moved}, the spot is at ${west}`);
  });

  it('shows the player fighting on a phone held either way', async () => {
    // Sideways: from the west spot at the nearest enemy; upright: from the centre spot, the
    // one in the upright view, at the enemies coming over the top.
    for (const [metrics, spot] of [[PHONE, 'SpotWest'],
                                   [{...PHONE, width: PHONE.height, height: PHONE.width}, 'SpotCentre']]) {
      await turnTo(page, metrics);
      const css = [metrics.width, metrics.height];
      let state = await LevelState.of(page);
      const spotAt = state.object(`TeleportSpots/${spot}`).position;
      const fingers = await runTouchScript(page, [{tap: state.toPage([spotAt[0], spotAt[1] + 0.2], css)}, {frames: 30}]);
      state = await LevelState.of(page);
      const me = state.object('Player').position;
      const enemy = state.enemies().map((e) => e.position).sort((a, b) => length(minus(a, me)) - length(minus(b, me)))[0];
      const target = enemy || [me[0], me[1] + 3];
      await runTouchScript(page, [{down: 'fight', at: state.toPage(target, css)}, {frames: 12}], fingers);
      const file = `level_1_fighting_${metrics.width}x${metrics.height}.png`;
      writeFileSync(path.join(output, file), await page.screenshot());
      await runTouchScript(page, [{up: 'fight'}, {frames: 2}], fingers);
    }
    await turnTo(page, PHONE);
  });

  it('keeps the save slot and the settings in the browser storage across a reload', async () => {
    assert.equal(await page.evaluate('Module.riftguardStorage.persistent'), true);
    await page.evaluate('Module.riftguardStorage.idle()');
    const slot = await fileText(page, '/data/Slot1.json');
    const settings = await fileText(page, '/data/settings.json');
    assert.ok(slot && slot.length > 0, 'the slot file was not written');
    assert.match(settings, /TutorialTime/);
    assert.ok((await page.evaluate('Module.riftguardStorage.flushes')) > 0);

    // Opened again without a slot: what is there now came from the browser's storage.
    await page.goto(`${baseUrl}?scene=Level%20-%201`);
    await page.waitFor('window.riftguardFirstFrameMs', {what: 'the first frame after the reload'});
    assert.equal(await fileText(page, '/data/Slot1.json'), slot);
    assert.equal(await fileText(page, '/data/settings.json'), settings);
  });

  it('says on the page why the game cannot start', async () => {
    for (const [query, reason] of [['scene=Nowhere', /the scene 'Nowhere' did not load/],
                                   ['slot=Slot9', /--slot takes Slot1, Slot2 or Slot3/]]) {
      await page.goto(`${baseUrl}?${query}`);
      const text = await page.waitFor(
          `document.getElementById('loading').classList.contains('failed') && document.getElementById('loading-text').textContent`,
          {what: `the failure of ?${query}`});
      assert.match(text, reason);
    }
  });
});
