#!/usr/bin/env python3
"""Makes the browser build's release for any static web host: one folder, and one zip of the
same files, holding exactly the files the build's list (files.json) names, each checked against
the list, their brotli copies, the list itself, and what nginx, Apache and hosts that read a
_headers file need to serve them:

  - the types a browser insists on (application/wasm for the program);
  - the brotli copy of a file (<file>.br) to a browser that accepts brotli, sent as the file
    with `Content-Encoding: br`;
  - hashed names kept for a year and never asked about again (a name always means the same
    bytes), while the page, the worker, the manifest and the list, which name the files of one
    version, are asked about at every visit, so a returning phone moves to a new version whole.

  dist.py --build DIR --out DIR --zip FILE

Nothing else of the build folder goes in (the node driver, the page test's screenshots). A file
missing from the build, or not the bytes its list says, stops the release with its name.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import zipfile

LIST = "files.json"
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
         ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
         ".data": "application/octet-stream"}
KEEP = "public, max-age=31536000, immutable"
ASK = "no-cache"
# A zip's entries carry a date: a fixed one, so the same release makes the same zip.
ZIP_DATE = (1980, 1, 1, 0, 0, 0)
# Already compressed: stored in the zip as they are.
STORED = re.compile(r"\.(br|png)$")


class Refused(Exception):
    pass


def sha256_of(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def read_list(build):
    try:
        with open(os.path.join(build, LIST), "rb") as f:
            listing = json.load(f)
        files = listing["files"]
        for e in files:
            if (not isinstance(e["name"], str) or os.path.basename(e["name"]) != e["name"] or e["name"].startswith(".")
                    or e["name"] == LIST):
                raise Refused("%s: %r is not a plain file name" % (LIST, e["name"]))
            if os.path.splitext(e["name"])[1] not in TYPES:
                raise Refused("%s: %s has no known type" % (LIST, e["name"]))
        return listing
    except (OSError, ValueError, KeyError, TypeError) as error:
        raise Refused("%s of %s cannot be read (%s): build the browser version first" % (LIST, build, error))


def check_file(build, entry):
    """The entry's file and its brotli copy, as the list says: the original's size and SHA-256,
    and the copy's size, and that it unpacks to the original."""
    path = os.path.join(build, entry["name"])
    if not os.path.isfile(path) or os.path.getsize(path) != entry["bytes"] or sha256_of(path) != entry["sha256"]:
        raise Refused("%s is missing or not the bytes %s lists" % (entry["name"], LIST))
    if "brotli" in entry:
        copy = path + ".br"
        if not os.path.isfile(copy) or os.path.getsize(copy) != entry["brotli"]:
            raise Refused("%s.br is missing or not the size %s lists" % (entry["name"], LIST))
        unpacked = subprocess.run(["brotli", "-d", "-c", copy], capture_output=True, check=False)
        if unpacked.returncode != 0 or hashlib.sha256(unpacked.stdout).hexdigest() != entry["sha256"]:
            raise Refused("%s.br does not unpack to %s" % (entry["name"], entry["name"]))


def hash_pattern(entries):
    """The regular expression of a hashed name's hash part, from the list: every hashed name
    must carry one and no other name may, or a host would keep the page for a year."""
    lengths = {len(m.group(1)) for m in (re.search(r"\.([0-9a-f]+)\.[a-z]+$", e["name"]) for e in entries if e["hashed"]) if m}
    if len(lengths) != 1:
        raise Refused("%s: the hashed names do not share one hash length" % LIST)
    pattern = r"\.[0-9a-f]{%d}" % lengths.pop()
    for e in entries:
        if bool(re.search(pattern + r"\.[a-z]+$", e["name"])) != e["hashed"]:
            raise Refused("%s: %s is %s but its name says otherwise" % (LIST, e["name"], "hashed" if e["hashed"] else "not hashed"))
    return pattern


def served(entries):
    """Every name the host serves: [(name, its list entry, whether it is the entry's brotli copy)]."""
    out = []
    for e in entries:
        out.append((e["name"], e, False))
        if "brotli" in e:
            out.append((e["name"] + ".br", e, True))
    return out


def extension(entry):
    return os.path.splitext(entry["name"])[1]


def headers_of(entry, copy):
    headers = [("Content-Type", TYPES[extension(entry)])]
    if copy:
        headers.append(("Content-Encoding", "br"))
    headers.append(("Cache-Control", KEEP if entry["hashed"] else ASK))
    return headers


HEADER = ["# Quarrytale's browser release, for %s. Made by tools/web/dist.py with the release.",
          "# Hashed names are kept for a year; the page, the worker, the manifest and the list, which name",
          "# the files of one version, are asked about at every visit, so a returning browser moves to a",
          "# new version whole."]


def headers_file(entries, page):
    """For hosts that read a _headers file: one rule a name, so no two rules meet on a name
    (such hosts join the values of rules that do). They choose no copy by themselves; a copy
    is served as the file it holds when asked for by its name."""
    lines = [HEADER[0] % "hosts that read a _headers file"] + HEADER[1:] + [""]
    for name, entry, copy in [("/", page, False)] + served(entries):
        lines.append(name if name.startswith("/") else "/" + name)
        lines.extend("  %s: %s" % h for h in headers_of(entry, copy))
    return "\n".join(lines) + "\n"


def groups(entries):
    """The entries by extension and whether their names are hashed, in a fixed order."""
    out = {}
    for e in entries:
        out.setdefault((extension(e), e["hashed"]), []).append(e)
    return sorted(out.items())


def nginx_file(entries, hashed):
    """For nginx, included in the server block whose root is this folder. A stock nginx has no
    brotli module: the copy is chosen here, by the request's Accept-Encoding and the copy's
    presence, and the copies' own locations send one as the file it holds, with gzip off."""
    out = [HEADER[0] % "nginx"] + HEADER[1:] + [
        "# Include it in the server block whose root is this folder, e.g.",
        "#     server { listen 443 ssl; server_name games.example.org; root /srv/quarrytale;",
        "#              include /srv/quarrytale/nginx.conf; }",
        "# A browser that accepts brotli gets the .br copy (no brotli module needed).",
        "",
        "set $qt_copy \"\";",
        "location ~ \"^/(nginx\\.conf|_headers|\\.htaccess)$\" { return 404; }"]

    def location(pattern, ext, cache, copy, has_copy):
        body = ["    types { }", "    default_type \"%s\";" % TYPES[ext], "    add_header Cache-Control \"%s\" always;" % cache]
        if copy:
            body = ["    gzip off;"] + body + ["    add_header Content-Encoding br always;"]
        if copy or has_copy:
            body.append("    add_header Vary Accept-Encoding always;")
        if has_copy:
            body += ["    if ($http_accept_encoding ~* \"\\bbr\\b\") { set $qt_copy $request_filename.br; }",
                     "    if (-f $qt_copy) { rewrite ^ $uri.br last; }"]
        return ["", "location ~ \"%s\" {" % pattern] + body + ["}"]

    for (ext, is_hashed), members in groups(entries):
        names = hashed + re.escape(ext) if is_hashed else "^/(%s)" % "|".join(re.escape(e["name"]) for e in members)
        cache = KEEP if is_hashed else ASK
        has_copy = any("brotli" in e for e in members)
        out += location(names + "$", ext, cache, False, has_copy)
        if has_copy:
            out += location(names + r"\.br$", ext, cache, True, False)
    return "\n".join(out) + "\n"


def htaccess_file(entries, hashed):
    """For Apache: mod_mime gives a copy its original's type and `Content-Encoding: br` by its
    two extensions; mod_rewrite chooses it. Not wrapped in <IfModule>: a server without
    mod_rewrite or mod_headers answers every request with an error at once, rather than serve
    the page without its caching rules."""
    compressed = "|".join(sorted({extension(e)[1:] for e in entries if "brotli" in e}))
    fixed = "|".join(re.escape(e["name"]) for e in entries if not e["hashed"])
    out = [HEADER[0] % "Apache 2.4"] + HEADER[1:] + [
        "# It needs mod_mime, mod_rewrite and mod_headers (a2enmod rewrite headers) and AllowOverride",
        "# FileInfo Indexes for this folder. A browser that accepts brotli gets the .br copy.",
        "",
        "DirectoryIndex index.html"]
    out += ["AddType \"%s\" %s" % (TYPES[ext], ext) for ext in sorted({extension(e) for e in entries})]
    out += ["# A copy keeps its original's type and says it is compressed (Debian's mime.conf makes .br Breton).",
            "RemoveLanguage .br",
            "AddEncoding br .br",
            "",
            "RewriteEngine On",
            "RewriteRule \"^(nginx\\.conf|_headers|\\.htaccess)$\" - [R=404,L]",
            "RewriteCond \"%{HTTP:Accept-Encoding}\" \"\\bbr\\b\" [NC]",
            "RewriteCond \"%{REQUEST_FILENAME}.br\" -f",
            "RewriteRule \"^(.+\\.(%s))$\" \"$1.br\" [L]" % compressed,
            "",
            "<FilesMatch \"%s\\.[a-z]+(\\.br)?$\">" % hashed,
            "  Header set Cache-Control \"%s\"" % KEEP,
            "</FilesMatch>",
            "<FilesMatch \"^(%s)(\\.br)?$\">" % fixed,
            "  Header set Cache-Control \"%s\"" % ASK,
            "</FilesMatch>",
            "<FilesMatch \"\\.(%s)(\\.br)?$\">" % compressed,
            "  Header append Vary Accept-Encoding",
            "</FilesMatch>"]
    return "\n".join(out) + "\n"


def write_text(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, 0o644)


def write_zip(folder, names, target):
    tmp = target + ".tmp"
    with zipfile.ZipFile(tmp, "w") as z:
        for name in sorted(names):
            info = zipfile.ZipInfo(name, ZIP_DATE)
            info.external_attr = 0o100644 << 16
            info.compress_type = zipfile.ZIP_STORED if STORED.search(name) else zipfile.ZIP_DEFLATED
            with open(os.path.join(folder, name), "rb") as src, z.open(info, "w") as dst:
                shutil.copyfileobj(src, dst, 1 << 20)
    os.replace(tmp, target)


def make_release(build, out, zip_path):
    listing = read_list(build)
    entries = listing["files"]
    pages = [e for e in entries if e["name"] == "index.html"]
    if not pages:
        raise Refused("%s lists no index.html" % LIST)
    hashed = hash_pattern(entries)
    # The list itself is served too, and asked about at every visit.
    hosted = entries + [{"name": LIST, "hashed": False}]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        list(pool.map(lambda e: check_file(build, e), entries))

    # Laid out beside the old release and put in its place whole.
    tmp = out.rstrip("/") + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    os.chmod(tmp, 0o755)
    names = [name for name, _, _ in served(hosted)]
    for name in names:
        shutil.copyfile(os.path.join(build, name), os.path.join(tmp, name))
        os.chmod(os.path.join(tmp, name), 0o644)
    hosts = {"_headers": headers_file(hosted, pages[0]), "nginx.conf": nginx_file(hosted, hashed),
             ".htaccess": htaccess_file(hosted, hashed)}
    for name, text in hosts.items():
        write_text(os.path.join(tmp, name), text)
    names += list(hosts)
    shutil.rmtree(out, ignore_errors=True)
    os.replace(tmp, out)
    write_zip(out, names, zip_path)
    return listing["version"], names


def main():
    args = argparse.ArgumentParser(description="The browser build's release for a static web host.")
    args.add_argument("--build", required=True, help="the browser build's folder (with files.json)")
    args.add_argument("--out", required=True, help="the release folder, made anew")
    args.add_argument("--zip", required=True, help="the zip of the release folder's files")
    a = args.parse_args()
    try:
        version, names = make_release(a.build, a.out, a.zip)
    except Refused as error:
        print("web-dist: " + str(error), file=sys.stderr)
        return 1
    total = 0
    for name in sorted(names):
        size = os.path.getsize(os.path.join(a.out, name))
        total += size
        print("%10d  %s" % (size, name))
    print("%10d  in %d files: %s, version %s" % (total, len(names), a.out, version))
    print("%10d  %s" % (os.path.getsize(a.zip), a.zip))
    return 0


if __name__ == "__main__":
    sys.exit(main())
