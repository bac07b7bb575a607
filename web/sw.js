// The page's service worker: it keeps every file of one build of the site, so the game loads and
// plays with no network once it has been loaded.
//
// scripts/build_web.sh fills in the build's name (a hash of its files) and each file's SHA-256.
// The pages (the game's and the teacher's) ask for every other file by a name that carries the
// build ("page.js?v=<build>"), so a page of one build never gets another build's file, whichever
// cache or server answers. A page itself comes from the network while there is one, so a new
// build shows at the next load; without a network (or when it is slow) it comes from the cache,
// with its own build's files.
"use strict";

const build = "BUILD";
const files = FILES;
// The caches of this copy of the site, named by its folder: another copy on the same host (/a/
// beside /b/) keeps its own.
const scope = self.registration.scope;
const cachePrefix = "sweetsipcorner " + scope + " ";
const cacheName = cachePrefix + build;
const networkWaitMs = 3000;  // longer than this, the page comes from the cache
const pages = ["index.html", "class.html"];

// A response that followed a redirect (a host that sends /index.html to /) is refused by the
// browser as the answer to a navigation: the same body and headers, without the redirect.
async function unredirected(response) {
    if (!response.redirected) return response;
    return new Response(await response.blob(),
                        { status: response.status, statusText: response.statusText, headers: response.headers });
}

// Every file, checked against its hash: a server caught halfway through an update fails the
// install (the browser tries again at a later load) rather than keeping a mix of two builds.
// A page is checked only for naming this build's files: hosts rewrite pages (a comment, a
// script of their own), and such a page still plays.
async function keepBuild() {
    const cache = await caches.open(cacheName);
    await Promise.all(Object.entries(files).map(async ([name, hash]) => {
        const response = await fetch(name, { cache: "no-cache" });
        const bytes = await response.clone().arrayBuffer();
        const digest = Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)),
                                  byte => byte.toString(16).padStart(2, "0")).join("");
        const ours = pages.includes(name) ? new TextDecoder().decode(bytes).includes("?v=" + build + '"')
                                           : digest === hash;
        if (!response.ok || !ours) throw new Error(name + " is not the file of build " + build);
        await cache.put(name, await unredirected(response));
    }));
}

self.addEventListener("install", event => {
    event.waitUntil(keepBuild().then(() => self.skipWaiting()));
});

// An older build of this copy of the site. Builds before caches were named by their folder
// ("sweetsipcorner-<build>") are known by the page they keep.
async function olderBuild(name) {
    if (name.startsWith(cachePrefix)) return name !== cacheName;
    if (!/^sweetsipcorner-\w+$/.test(name)) return false;
    return Boolean(await (await caches.open(name)).match(new URL("index.html", scope).href));
}

// The new build in charge, the older builds' files go.
self.addEventListener("activate", event => {
    event.waitUntil(caches.keys().then(async names => {
        for (const name of names) if (await olderBuild(name)) await caches.delete(name);
    }));
});

// The page from the server, asked afresh (a 304 most times) so that a new build is never hidden
// by the browser's HTTP cache; from the cache without a network.
async function thePage(request) {
    try {
        const response = await Promise.race([
            fetch(request.url, { cache: "no-cache" }),
            new Promise((resolve, reject) => setTimeout(reject, networkWaitMs)),
        ]);
        if (response.ok) return await unredirected(response);
    } catch (error) {
        // no network, or too slow: the cached page
    }
    const name = pages.find(page => new URL(request.url).pathname.endsWith("/" + page)) ?? "index.html";
    const cached = await caches.match(name, { cacheName });
    return cached ? unredirected(cached) : fetch(request);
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
    const page = request.mode === "navigate" && (url.pathname === scope || pages.some(name => url.pathname === scope + name));
    event.respondWith(page ? thePage(request) : aFile(request));
});
