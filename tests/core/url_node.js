// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a JSON array of {input, base} and prints, for each, the URL API's parts as Node parses them, or
// null where Node's URL throws.
'use strict';
const fs = require('fs');

const parts = ['href', 'origin', 'protocol', 'username', 'password', 'host', 'hostname', 'port', 'pathname',
               'search', 'hash'];
const cases = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const results = cases.map(({input, base}) => {
    try {
        const url = base ? new URL(input, base) : new URL(input);
        return Object.fromEntries(parts.map(part => [part, url[part]]));
    } catch {
        return null;
    }
});
process.stdout.write(JSON.stringify(results));
