// The address of a puzzle: the part of the URL after '#', which is also
// the key its game is kept under. "s=10&g=3&n=12345" is the puzzle a seed
// makes at a side and a level ("&r=tango" for another rule set),
// "d=2027-01-02" the puzzle of a day, "t=2027-01-02" its Tango,
// "b=1.0...........10" an entered one (its givens), and a number a site's
// puzzle. A shared link may add "&by=222", the sender's time in seconds,
// which is no part of the key.
(function (exports) {
  'use strict';

  const kRules = ['classic', 'repeat', 'tango'];

  // What an address names: {made: {side, level, seed, rules}}, {daily:
  // date}, {tango: date}, {givens: text} or {number}, with `by` when the
  // link carries a time; {fault: {key, values}} for what the player must
  // say it cannot open (a key of words.js); null for no address at all.
  // `today`: the player's date, past which no daily is out.
  function parseAddress(hash, today) {
    let text;
    try {
      text = decodeURIComponent(String(hash).replace(/^#/, ''));
    } catch {
      return fault('linkUnreadable');
    }
    if (text.trim() === '') return null;
    if (/^\d+$/.test(text)) return { number: Number(text) };
    const fields = new URLSearchParams(text.replace(/\+/g, '%2B'));
    const by = fields.has('by') ? Number(fields.get('by')) : NaN;
    const named = parseFields(fields, today);
    if (!named.fault && Number.isSafeInteger(by) && by >= 0) named.by = by;
    return named;
  }

  function parseFields(fields, today) {
    for (const [name, kind] of [['d', 'daily'], ['t', 'tango']]) {
      if (!fields.has(name)) continue;
      const date = fields.get(name);
      if (!exports.dateOf(date)) return fault('linkNotDate', { text: date });
      if (date > today) return fault('linkNotYet', { date });
      return { [kind]: date };
    }
    if (fields.has('b')) return { givens: fields.get('b') };
    if (fields.has('s')) {
      const side = Number(fields.get('s')), level = Number(fields.get('g')), seed = Number(fields.get('n'));
      const rules = fields.get('r') ?? 'classic';
      if (!kRules.includes(rules)) return fault('linkRules', { text: rules });
      if (!Number.isInteger(side) || side < 4 || side > 20 || side % 2 !== 0) return fault('linkSide');
      if (!Number.isInteger(level) || level < 1 || level > 5) return fault('linkGrade');
      if (!Number.isSafeInteger(seed) || seed < 0) return fault('linkSeed');
      return { made: rules === 'classic' ? { side, level, seed } : { side, level, seed, rules } };
    }
    return fault('linkNothing');
  }

  function fault(key, values = {}) { return { fault: { key, values } }; }

  const addressOf = {
    made: ({ side, level, seed, rules }) => `s=${side}&g=${level}&n=${seed}${rules && rules !== 'classic' ? `&r=${rules}` : ''}`,
    daily: (date) => `d=${date}`,
    tango: (date) => `t=${date}`,
    givens: (board) => `b=${board}`,
  };

  exports.parseAddress = parseAddress;
  exports.addressOf = addressOf;
})(window.ZeronePlayer ??= {});
