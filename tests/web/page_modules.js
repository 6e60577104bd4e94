// The page's modules as the build gathers them before bundling (beside the
// generated constants.js they import), for node's tests of their pure rules.
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const SITE = path.resolve(process.env.MATKA_WEB_SITE || 'build-web/site');

const MODULES = path.join(SITE, '..', 'modules');

export function pageModule(name) {
  return import(pathToFileURL(path.join(MODULES, name)).href);
}
