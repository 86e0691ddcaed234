#!/usr/bin/env python3
"""Finishes a linked browser build in its folder: writes the sizes of the wasm and data files into
the page (for its loading bar), the install manifest, the build's version into the page and the
service worker, with the list of files the worker keeps, and a gzip and (where the brotli tool is installed) a brotli copy of every
file that compresses, for the server to send as they are.

Usage: finish_page.py FOLDER WEB_SOURCE_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import sys

PAGE = "palisade.html"
ICONS = [("icon-192.png", 192), ("icon-512.png", 512), ("icon-180.png", 180)]
COMPRESSED = [PAGE, "palisade.js", "palisade.wasm", "palisade.data", "palisade.webmanifest", "palisade-sw.js"]
SIZES_MARK = "{/*file sizes*/}"
VERSION_MARK = "'/*build version*/'"
SCRIPT_TAG = 'src="palisade.js"'


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write_if_changed(path, data):
    if os.path.exists(path) and read(path) == data:
        return
    with open(path, "wb") as f:
        f.write(data)


def manifest():
    return {
        "name": "Palisade",
        "short_name": "Palisade",
        "description": "Hold the palisade: a musket-era battle game for touch screens.",
        "start_url": PAGE,
        "scope": "./",
        "display": "fullscreen",
        "display_override": ["fullscreen", "standalone"],
        "orientation": "landscape",
        "background_color": "#000000",
        "theme_color": "#3b2414",
        "icons": [
            {"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"}
            for name, size in ICONS if size != 180
        ],
    }


def fill_sizes(folder):
    page = os.path.join(folder, PAGE)
    text = read(page).decode("utf-8")
    sizes = {"wasm": os.path.getsize(os.path.join(folder, "palisade.wasm")),
             "data": os.path.getsize(os.path.join(folder, "palisade.data"))}
    if SIZES_MARK not in text:
        sys.exit(f"finish_page: {page} has no {SIZES_MARK} for the file sizes (is it the page's own shell?)")
    write_if_changed(page, text.replace(SIZES_MARK, json.dumps(sizes)).encode("utf-8"))


def build_version(folder, files):
    """The files' own digest: a build that changes nothing keeps its caches."""
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + read(os.path.join(folder, name)))
    return digest.hexdigest()[:16]


def fill_version(folder, version):
    """The page asks for its code and data with its build's version (see service_worker.js)."""
    page = os.path.join(folder, PAGE)
    text = read(page).decode("utf-8")
    for mark, value in ((VERSION_MARK, json.dumps(version)), (SCRIPT_TAG, SCRIPT_TAG.replace(".js", ".js?v=" + version))):
        if mark not in text:
            sys.exit(f"finish_page: {page} has no {mark} for the build version")
        text = text.replace(mark, value)
    write_if_changed(page, text.encode("utf-8"))


def service_worker(folder, source_dir, files, version):
    template = read(os.path.join(source_dir, "service_worker.js")).decode("utf-8")
    text = template.replace("/*version*/", version).replace(
        "/*files*/", ", ".join(json.dumps(name) for name in files))
    write_if_changed(os.path.join(folder, "palisade-sw.js"), text.encode("utf-8"))


def compress(folder, name, brotli):
    path = os.path.join(folder, name)
    data = read(path)
    # mtime 0: the same file gives the same copy.
    write_if_changed(path + ".gz", gzip.compress(data, compresslevel=9, mtime=0))
    if brotli:
        subprocess.run([brotli, "--force", "--quality=11", "--output=" + path + ".br", path], check=True)
    elif os.path.exists(path + ".br"):
        os.remove(path + ".br")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    folder, source_dir = sys.argv[1], sys.argv[2]
    fill_sizes(folder)
    write_if_changed(os.path.join(folder, "palisade.webmanifest"),
                     (json.dumps(manifest(), indent=2) + "\n").encode("utf-8"))
    files = [PAGE, "palisade.js", "palisade.wasm", "palisade.data", "palisade.webmanifest"] + [n for n, _ in ICONS]
    # The version is taken before the page carries it, and the worker gets the page with it.
    version = build_version(folder, files)
    fill_version(folder, version)
    service_worker(folder, source_dir, files, version)
    brotli = shutil.which("brotli")
    for name in COMPRESSED:
        compress(folder, name, brotli)


if __name__ == "__main__":
    main()
