// Making puzzles away from the page's thread: a worker runs its own copy
// of the library (make_worker.js), so that a large expert puzzle never
// freezes the board. Where a page may start no worker (opened from a
// folder) and for the small puzzles that take a few milliseconds, the
// page's own library makes them. The puzzle is the same either way.
(function (exports) {
  'use strict';

  const kInlineCells = 144;  // 12x12 and smaller: made at once

  class Maker {
    constructor(zerone) {
      this.zerone = zerone;
      this.worker = null;
      this.waiting = new Map();  // request number to its {resolve, reject}
      this.requests = 0;
      this.failed = false;
    }

    // The library's newPuzzle of `request` ({side, grade, seed, rules}).
    make(request) {
      if (request.side * request.side <= kInlineCells || !this.start()) {
        return new Promise((resolve) => resolve(this.zerone.newPuzzle(request)));
      }
      const id = ++this.requests;
      return new Promise((resolve, reject) => {
        this.waiting.set(id, { resolve, reject });
        this.worker.postMessage({ id, request });
      }).catch((error) => {
        if (this.failed) return this.zerone.newPuzzle(request);
        throw error;
      });
    }

    // Starts the worker now, so that it is ready when a large puzzle is asked for.
    warm() {
      if (/^https?:$/.test(location.protocol)) this.start();
    }

    start() {
      if (this.worker) return true;
      if (this.failed) return false;
      if (typeof Worker !== 'function' || !/^https?:$/.test(location.protocol)) return false;
      try {
        this.worker = new Worker('make_worker.js');
      } catch {
        return false;
      }
      this.worker.onmessage = ({ data: { id, made, error } }) => {
        const waiting = this.waiting.get(id);
        this.waiting.delete(id);
        if (error === undefined) waiting?.resolve(made);
        else waiting?.reject(new Error(error));
      };
      // A worker that cannot run (its script gone, say): what it was asked is made here.
      this.worker.onerror = (event) => {
        event.preventDefault();
        this.worker.terminate();
        this.worker = null;
        this.failed = true;
        for (const [, waiting] of this.waiting) waiting.reject(new Error('worker'));
        this.waiting.clear();
      };
      return true;
    }
  }

  exports.Maker = Maker;
})(window.ZeronePlayer ??= {});
