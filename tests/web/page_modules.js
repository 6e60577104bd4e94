// The page's modules as the built folder serves them (in its version's
// folder), for node's tests of their pure rules.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const SITE = path.resolve(process.env.MATKA_WEB_SITE || 'build-web/site');

export function pageModule(name) {
  const version = fs.readdirSync(SITE).find((entry) => /^v[0-9a-f]+$/.test(entry));
  return import(pathToFileURL(path.join(SITE, version, name)).href);
}
