# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Writes THIRD-PARTY-NOTICES.txt for the Windows packages from Debian's
# machine-readable copyright file of mingw-w64 (the package that holds the
# runtime libraries Kelvora.exe links statically):
#   awk -v out=THIRD-PARTY-NOTICES.txt -f runtime-notices.awk COPYRIGHT COPYRIGHT
# It keeps the paragraphs of what a static link can pull into the program, the
# C runtime (mingw-w64-crt) and winpthreads (not its tests), with the general
# paragraph for the rest of mingw-w64 and the texts of the licences they name.
# The file is read twice: first to learn which licences are needed. Lines end
# in CR LF, for Notepad.
BEGIN { RS = ""; FS = "\n" }

function runtime(paragraph) {
    if (paragraph ~ /^Files: \*\n/)
        return 1
    if (paragraph ~ /^Files:[^\n]*mingw-w64-crt\//)
        return 1
    return paragraph ~ /mingw-w64-libraries\/winpthreads\// && paragraph !~ /tests_pthread/
}

function licenceOf(paragraph,    i, line) {
    for (i = 1; i <= NF; i++) {
        line = $i
        if (line ~ /^License: /) {
            sub(/^License: /, "", line)
            return line
        }
    }
    return ""
}

function emit(paragraph) {
    gsub(/\n/, "\r\n", paragraph)
    printf "%s\r\n\r\n", paragraph > out
}

NR == FNR {
    if (/^Files: / && runtime($0)) {
        # "A and B" or "A or B" name two licences.
        n = split(licenceOf($0), names, / (and|or) /)
        for (i = 1; i <= n; i++)
            wanted[names[i]] = 1
    }
    next
}

FNR == 1 {
    emit("Kelvora.exe is one program file: the parts of the mingw-w64 runtime that it\n" \
         "uses (its C runtime and the winpthreads library) are linked into it. Their\n" \
         "copyright notices and licences follow, as Debian's mingw-w64 package states\n" \
         "them. The GCC runtime libraries in it (libstdc++, libgcc) fall under the GCC\n" \
         "Runtime Library Exception, which asks for no notice.")
}

/^Files: / && runtime($0) { emit($0); next }

# A licence text of its own: a paragraph that starts with "License:".
/^License: / {
    name = $1
    sub(/^License: /, "", name)
    if (name in wanted && NF > 1)
        emit($0)
}
