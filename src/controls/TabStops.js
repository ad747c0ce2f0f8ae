// SPDX-License-Identifier: GPL-3.0-or-later
.pragma library

// The controls under `root` where Tab stops, in the order of the items: shown, enabled and taking the keyboard
// on Tab.
function under(root) {
    const found = [];
    const walk = item => {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i];
            if (!child.visible)
                continue;
            if (child.activeFocusOnTab && child.enabled)
                found.push(child);
            walk(child);
        }
    };
    walk(root);
    return found;
}
