# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Writes THIRD-PARTY-NOTICES.txt for the Windows packages from Debian's
# machine-readable copyright file of mingw-w64 (the package that holds the
# runtime libraries Kelvora.exe links statically):
#   awk -v out=THIRD-PARTY-NOTICES.txt -f runtime-notices.awk COPYRIGHT
# A Windows user reads it in Notepad, not as a Debian file: one paragraph per
# part linked into the program, the C runtime (mingw-w64-crt) and winpthreads
# (not its tests), each line a copyright holder and the licence it grants,
# then the full text of each licence named, once. A licence named without a
# text stops the build rather than ship the notices short. Lines end in CR LF
# and wrap at 78 columns.
BEGIN {
    RS = ""; FS = "\n"
    parts = 0
    part("The mingw-w64 C runtime (mingw-w64-crt)", "mingw-w64-crt/")
    part("The winpthreads library of mingw-w64 (mingw-w64-libraries/winpthreads)",
         "mingw-w64-libraries/winpthreads/")
}

function part(title, prefix) {
    parts++
    partTitle[parts] = title
    partPrefix[parts] = prefix
}

# The value of a field, its continuation lines joined by sep (the licence
# field: its first line only, the rest is the text).
function field(name, sep,    i, value, inField, line) {
    value = ""; inField = 0
    for (i = 1; i <= NF; i++) {
        if ($i ~ "^" name ":") {
            value = $i; sub("^" name ": *", "", value); inField = 1
            if (name == "License") return value
        } else if (inField && $i ~ /^[ \t]/) {
            line = $i; sub(/^[ \t]+/, "", line); value = value sep line
        } else
            inField = 0
    }
    return value
}

# The text after a "License: NAME" line, as DEP-5 indents it.
function licenceText(    i, text, line, start) {
    text = ""; start = 0
    for (i = 1; i <= NF; i++) {
        if ($i ~ /^License:/) { start = 1; continue }
        if (!start) continue
        if ($i !~ /^ /) break
        line = substr($i, 2)
        if (line == ".") line = ""
        text = text line "\n"
    }
    return text
}

function note(p, copyright, licence,    line) {
    if (copyright == "public-domain")
        line = "In the public domain (" licence ")"
    else
        line = "Copyright " copyright " (" licence ")"
    if ((p, line) in noted) return
    noted[p, line] = 1
    lines[p] = lines[p] line "\n"
    partLicence[p, ++partLicences[p]] = licence
}

# Each licence of a part's line, in the order the lines name them, once.
# "A and B" or "A or B" name two licences.
function want(licence,    n, names, i) {
    n = split(licence, names, / (and|or) /)
    for (i = 1; i <= n; i++)
        if (!(names[i] in wanted)) { wanted[names[i]] = 1; order[++licences] = names[i] }
}

# Every file of mingw-w64 not named in a paragraph of its own.
/^Files: \*\n/ { generalCopyright = field("Copyright", "; "); generalLicence = field("License") }

/^Files: / {
    files = field("Files", "\n")
    for (p = 1; p <= parts; p++) {
        if (files !~ "(^|\n)" partPrefix[p] || files ~ /tests_pthread/) continue
        if (files ~ "(^|\n)" partPrefix[p] "\\*(\n|$)") whole[p] = 1
        note(p, field("Copyright", "; "), field("License"))
    }
}

/(^|\n)License: / {
    name = field("License")
    text = licenceText()
    if (text != "" && !(name in texts)) texts[name] = text
}

function emit(text) {
    gsub(/\n/, "\r\n", text)
    printf "%s", text > out
}

function underline(text, c,    u) {
    u = text; gsub(/./, c, u)
    return text "\n" u "\n"
}

# Wraps a line at 78 columns, its continuations indented four spaces more.
function wrap(line, indent,    result, cut, more) {
    result = ""; more = indent (indent == "" ? "" : "    ")
    while (length(indent line) > 78) {
        cut = 79 - length(indent)
        while (cut > 1 && substr(line, cut, 1) != " ") cut--
        if (cut <= 1) break
        result = result indent substr(line, 1, cut - 1) "\n"
        line = substr(line, cut + 1)
        indent = more
    }
    return result indent line "\n"
}

END {
    for (p = 1; p <= parts; p++) {
        if (lines[p] == "") {
            print "runtime-notices.awk: nothing of " partPrefix[p] " in the copyright file" > "/dev/stderr"
            exit 1
        }
        # The general paragraph covers what the part's own do not.
        if (!whole[p]) {
            lines[p] = (generalCopyright == "public-domain" ? "In the public domain (" : \
                "Copyright " generalCopyright " (") generalLicence ")\n" lines[p]
            want(generalLicence)
        }
        for (i = 1; i <= partLicences[p]; i++) want(partLicence[p, i])
    }
    for (i = 1; i <= licences; i++)
        if (!(order[i] in texts)) {
            print "runtime-notices.awk: no text of the licence " order[i] > "/dev/stderr"
            exit 1
        }

    emit(underline("Third-party notices for Kelvora.exe", "=") "\n")
    emit(wrap("Kelvora.exe is one program file: the parts of the mingw-w64 runtime that it uses are linked into it. Each paragraph below names one part, its copyright holders and the licences they grant, as Debian's mingw-w64 package states them; the full texts of those licences follow. Kelvora's own licence is in LICENSE.txt.", "") "\n")
    for (p = 1; p <= parts; p++) {
        emit(partTitle[p] "\n")
        n = split(lines[p], partLines, "\n")
        for (i = 1; i < n; i++) emit(wrap(partLines[i], "  "))
        emit("\n")
    }
    emit("The GCC runtime libraries (libgcc, libstdc++)\n")
    emit(wrap("Copyright Free Software Foundation, Inc. (GPL-3+ with the GCC Runtime Library Exception, which asks for no notice in a program compiled with GCC)", "  ") "\n")

    emit(underline("The licence texts", "=") "\n")
    for (i = 1; i <= licences; i++)
        emit(underline(order[i], "-") "\n" texts[order[i]] (i < licences ? "\n" : ""))
}
