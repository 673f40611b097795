// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Tells the user when the next build of the site has been cached. The
// service worker (sw.js) fetches a new build in the background and takes
// over at once, but this page keeps the program it started with until it
// is reloaded: a notice says so, with a button that reloads.
'use strict';

if ('serviceWorker' in navigator) {
  // A page that no worker served is the first visit: the worker that then
  // takes over brings this very build.
  const served = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (!served || document.querySelector('.kv-update')) {
      return;
    }
    const notice = document.createElement('div');
    notice.className = 'kv-update';
    notice.setAttribute('role', 'status');
    const text = document.createElement('p');
    text.textContent = 'Letöltődött a Kelvora új változata.';
    const reload = document.createElement('button');
    reload.type = 'button';
    reload.textContent = 'Újratöltés';
    reload.addEventListener('click', () => location.reload());
    notice.append(text, reload);
    document.body.append(notice);
  });
}
