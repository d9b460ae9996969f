#!/usr/bin/env node
// Writes the game's emoji catalogue (catalog.tsv) from an emoji data
// package's emoji.json: one line per emoji in the data's own order, which
// groups them as the picker's categories expect.
//   node make_catalog.js <emoji.json> <catalog.tsv>
'use strict';
const fs = require('fs');

const [, , source, target] = process.argv;
if (!source || !target) {
  console.error('usage: make_catalog.js <emoji.json> <catalog.tsv>');
  process.exit(2);
}

const fromHex = (unified) => String.fromCodePoint(...unified.split('-').map((part) => parseInt(part, 16)));
// Lookups fold "-" and " " into "_", so shortcodes are written that way;
// "-1" keeps its hyphen.
const shortcode = (name) => (name === '-1' ? name : name.toLowerCase().replace(/[- ]/g, '_'));
// A field may hold no tab or line break.
const clean = (text) => String(text || '').replace(/[\t\r\n|\s]+/g, ' ').trim();

const data = JSON.parse(fs.readFileSync(source, 'utf8'));
data.sort((a, b) => (a.sort_order ?? 1e9) - (b.sort_order ?? 1e9));

const lines = [];
for (const emoji of data) {
  if (!emoji.unified || !emoji.short_name) continue;
  const codes = (emoji.short_names || [emoji.short_name]).map(shortcode).filter((code) => code && !/[\t|:]/.test(code));
  if (codes.length === 0) continue;
  const name = clean(emoji.name || codes[0]).toLowerCase() || codes[0].replace(/_/g, ' ');
  const aliases = codes.slice(1).join('|') || '-';
  const keywords = clean([emoji.category, emoji.subcategory].filter(Boolean).join(' ').replace(/[-&]/g, ' ')).toLowerCase() || '-';
  const alternates = emoji.non_qualified ? fromHex(emoji.non_qualified) : '-';
  lines.push([fromHex(emoji.unified), codes[0], name, aliases, keywords, alternates, String(lines.length)].join('\t'));
}
fs.writeFileSync(target, lines.join('\n') + '\n');
console.log(`make_catalog: ${lines.length} emoji`);
