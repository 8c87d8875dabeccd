// A small DevTools-protocol client for Debian's chromium, over the browser's debugging pipe
// (--remote-debugging-pipe: commands on its fd 3, answers and events on its fd 4, each a JSON
// text ended by a NUL byte), so that the browser test needs nothing beyond node.
import {spawn} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import path from 'node:path';

// $RIFTGUARD_CHROMIUM, else the first browser of these on PATH; null when there is none.
export function findChromium() {
  if (process.env.RIFTGUARD_CHROMIUM) return process.env.RIFTGUARD_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome'])
    for (const dir of (process.env.PATH || '').split(':'))
      if (dir && existsSync(path.join(dir, name))) return path.join(dir, name);
  return null;
}

export class Browser {
  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.exited = new Promise((resolve) => child.once('exit', resolve));
    let buffered = '';
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        this.dispatch(message);
      }
    });
  }

  dispatch(message) {
    if (message.id && this.pending.has(message.id)) {
      const {resolve, reject, method} = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const l of this.listeners.slice())
      if (l.method === message.method && (l.sessionId === undefined || l.sessionId === message.sessionId))
        l.handler(message.params || {});
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(method, handler, sessionId) {
    const l = {method, handler, sessionId};
    this.listeners.push(l);
    return () => (this.listeners = this.listeners.filter((x) => x !== l));
  }

  // Resolves with the event's parameters the next time it comes.
  once(method, sessionId, timeoutMs = 30000) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        off();
        reject(new Error(`no ${method} within ${timeoutMs} ms`));
      }, timeoutMs);
      const off = this.on(method, (p) => {
        clearTimeout(timer);
        off();
        resolve(p);
      }, sessionId);
    });
  }

  async newPage() {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, targetId, sessionId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 3000))]);
    } catch {
      // The browser may already be gone.
    }
    if (this.child.exitCode === null) this.child.kill('SIGKILL');
    await this.exited;
    // Helper processes of the browser may still be writing to the profile for a moment.
    try {
      rmSync(this.profile, {recursive: true, force: true, maxRetries: 10, retryDelay: 100});
    } catch (e) {
      console.warn(`chromium's profile ${this.profile} was left behind: ${e.message}`);
    }
  }
}

export class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = [];
    browser.on('Runtime.consoleAPICalled', (p) => {
      this.console.push(p.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' '));
    }, sessionId);
    browser.on('Runtime.exceptionThrown', (p) => {
      this.console.push('exception: ' + (p.exceptionDetails.exception?.description || p.exceptionDetails.text));
    }, sessionId);
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  async goto(url) {
    const loaded = this.browser.once('Page.loadEventFired', this.sessionId);
    const {errorText} = await this.send('Page.navigate', {url});
    if (errorText) throw new Error(`cannot open ${url}: ${errorText}`);
    await loaded;
  }

  async reload() {
    const loaded = this.browser.once('Page.loadEventFired', this.sessionId);
    await this.send('Page.reload', {ignoreCache: true});
    await loaded;
  }

  // The value of a JavaScript expression in the page (promises are awaited).
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (r.exceptionDetails)
      throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Polls the expression until it is truthy; returns its value.
  async waitFor(expression, {timeoutMs = 30000, what = expression} = {}) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const v = await this.evaluate(expression);
      if (v) return v;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}\n${this.console.slice(-20).join('\n')}`);
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  async screenshot() {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    return Buffer.from(data, 'base64');
  }
}

// Starts chromium headless on a new empty profile. --no-sandbox only as root, where the
// sandbox cannot start.
export async function launch({executable = findChromium(), extraArgs = []} = {}) {
  if (!executable) throw new Error('no chromium found (set RIFTGUARD_CHROMIUM)');
  const profile = mkdtempSync(path.join(tmpdir(), 'riftguard-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
    ...extraArgs,
  ];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  const child = spawn(executable, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
  let stderr = '';
  child.stderr.on('data', (d) => (stderr = (stderr + d).slice(-4000)));
  const browser = new Browser(child, profile);
  try {
    await Promise.race([
      browser.send('Browser.getVersion'),
      browser.exited.then(() => {
        throw new Error(`chromium ended at once:\n${stderr}`);
      }),
    ]);
  } catch (e) {
    await browser.close();
    throw e;
  }
  return browser;
}
