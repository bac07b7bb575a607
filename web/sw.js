// The page's service worker: it keeps every file of one build of the site, so the game loads and
// plays with no network once it has been loaded.
//
// scripts/build_web.sh fills in the build's name (a hash of its files) and each file's SHA-256.
// The page asks for every other file by a name that carries the build ("page.js?v=<build>"), so
// a page of one build never gets another build's file, whichever cache or server answers. The
// page itself comes from the network while there is one, so a new build shows at the next load;
// without a network (or when it is slow) it comes from the cache, with its own build's files.
"use strict";

const build = "BUILD";
const files = FILES;
const cacheName = "sweetsipcorner-" + build;
const networkWaitMs = 3000;  // longer than this, the page comes from the cache

// Every file, checked against its hash: a server caught halfway through an update fails the
// install (the browser tries again at a later load) rather than keeping a mix of two builds.
async function keepBuild() {
    const cache = await caches.open(cacheName);
    await Promise.all(Object.entries(files).map(async ([name, hash]) => {
        const response = await fetch(name, { cache: "no-cache" });
        const bytes = await response.clone().arrayBuffer();
        const digest = Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)),
                                  byte => byte.toString(16).padStart(2, "0")).join("");
        if (!response.ok || digest !== hash) throw new Error(name + " is not the file of build " + build);
        await cache.put(name, response);
    }));
}

self.addEventListener("install", event => {
    event.waitUntil(keepBuild().then(() => self.skipWaiting()));
});

// The new build in charge, the older builds' files go.
self.addEventListener("activate", event => {
    event.waitUntil(caches.keys().then(names => Promise.all(
        names.filter(name => name.startsWith("sweetsipcorner-") && name !== cacheName).map(name => caches.delete(name)))));
});

// The page from the server, asked afresh (a 304 most times) so that a new build is never hidden
// by the browser's HTTP cache; from the cache without a network.
async function thePage(request) {
    try {
        const response = await Promise.race([
            fetch(request.url, { cache: "no-cache" }),
            new Promise((resolve, reject) => setTimeout(reject, networkWaitMs)),
        ]);
        if (response.ok) return response;
    } catch (error) {
        // no network, or too slow: the cached page
    }
    const cached = await caches.match("index.html", { cacheName });
    return cached || fetch(request);
}

// A file named with its build is the same wherever it comes from: the cache first, else the
// network. A plain name (a link to LICENSES.txt) is this build's file.
async function aFile(request) {
    const plain = new URL(request.url).search === "";
    return await caches.match(request)
        || (plain && await (await caches.open(cacheName)).match(request, { ignoreSearch: true }))
        || fetch(request);
}

self.addEventListener("fetch", event => {
    const request = event.request;
    const url = new URL(request.url);
    if (request.method !== "GET" || url.origin !== location.origin) return;
    const scope = new URL(self.registration.scope).pathname;
    const page = request.mode === "navigate" && (url.pathname === scope || url.pathname === scope + "index.html");
    event.respondWith(page ? thePage(request) : aFile(request));
});
