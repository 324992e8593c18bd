// A small Chrome DevTools Protocol client over node's own http and net: enough to drive Debian's
// headless chromium from the browser tests without any package from outside.
'use strict';
const http = require('http');
const crypto = require('crypto');

function getJson(url) {
  return new Promise((resolve, reject) => {
    http.get(url, (res) => {
      let body = '';
      res.on('data', (d) => (body += d));
      res.on('end', () => { try { resolve(JSON.parse(body)); } catch (e) { reject(e); } });
    }).on('error', reject);
  });
}

// One WebSocket to a DevTools target; send() resolves with the command's result.
function connect(wsUrl) {
  return new Promise((resolve, reject) => {
    const u = new URL(wsUrl);
    const key = crypto.randomBytes(16).toString('base64');
    const req = http.request({ host: u.hostname, port: u.port, path: u.pathname,
      headers: { Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13', 'Sec-WebSocket-Key': key } });
    req.on('error', reject);
    req.on('upgrade', (res, socket) => {
      let buf = Buffer.alloc(0), nextId = 1, parts = [];
      const pending = new Map();
      const listeners = [];
      socket.on('data', (d) => {
        buf = Buffer.concat([buf, d]);
        for (;;) {
          if (buf.length < 2) return;
          const fin = (buf[0] & 0x80) !== 0, op = buf[0] & 0x0f;
          let len = buf[1] & 0x7f, off = 2;
          if (len === 126) { if (buf.length < 4) return; len = buf.readUInt16BE(2); off = 4; }
          else if (len === 127) { if (buf.length < 10) return; len = Number(buf.readBigUInt64BE(2)); off = 10; }
          if (buf.length < off + len) return;
          const payload = buf.subarray(off, off + len);
          buf = buf.subarray(off + len);
          if (op === 0x8) { socket.end(); return; }
          if (op !== 0x1 && op !== 0x0) continue;
          parts.push(payload);
          if (!fin) continue;
          const msg = JSON.parse(Buffer.concat(parts).toString('utf8'));
          parts = [];
          if (msg.id && pending.has(msg.id)) {
            const p = pending.get(msg.id);
            pending.delete(msg.id);
            if (msg.error) p.reject(new Error(msg.error.message)); else p.resolve(msg.result);
          } else if (msg.method) listeners.forEach((l) => l(msg));
        }
      });
      function frame(text) {
        const data = Buffer.from(text, 'utf8'), mask = crypto.randomBytes(4);
        let head;
        if (data.length < 126) head = Buffer.from([0x81, 0x80 | data.length]);
        else if (data.length < 65536) { head = Buffer.alloc(4); head[0] = 0x81; head[1] = 0x80 | 126; head.writeUInt16BE(data.length, 2); }
        else { head = Buffer.alloc(10); head[0] = 0x81; head[1] = 0x80 | 127; head.writeBigUInt64BE(BigInt(data.length), 2); }
        for (let i = 0; i < data.length; i++) data[i] ^= mask[i & 3];
        socket.write(Buffer.concat([head, mask, data]));
      }
      resolve({
        send(method, params = {}) {
          const id = nextId++;
          frame(JSON.stringify({ id, method, params }));
          return new Promise((res2, rej2) => pending.set(id, { resolve: res2, reject: rej2 }));
        },
        on(fn) { listeners.push(fn); },
        close() { socket.destroy(); },
      });
    });
    req.end();
  });
}

module.exports = { getJson, connect };
