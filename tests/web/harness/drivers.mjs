// The three browser drivers, from the one node_modules of tests/web (package.json
// there pins them): the benchmarks take them from here.
export {chromium} from 'playwright-core';
export {default as puppeteer} from 'puppeteer-core';
export {Builder, Key} from 'selenium-webdriver';
