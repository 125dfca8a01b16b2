#!/usr/bin/env python3
"""man_roff.py SOURCE.md OUTPUT.1 VERSION

Writes a manual page in roff (man macros) from its Markdown source. The source
uses a small part of Markdown, the part a manual page needs:

  % NAME SECTION | centre header     first line: the page's title line
  # HEADING                          a section (.SH)
  `--option ARG`                     alone on a line: an option, described by
      indented lines                 the indented lines that follow (.TP)
  - item                             a bulleted item (.IP)
  ```                                a block shown as written (.nf / .fi)
  **bold**, *italic*, `code`         bold, italic, bold
  a blank line                       a new paragraph (.PP)
"""
import re
import sys


def echappe(texte):
    texte = texte.replace("\\", "\\e").replace("-", "\\-")
    return texte


def en_ligne(texte):
    texte = echappe(texte)
    texte = re.sub(r"`([^`]+)`", r"\\fB\1\\fR", texte)
    texte = re.sub(r"\*\*([^*]+)\*\*", r"\\fB\1\\fR", texte)
    texte = re.sub(r"\*([^*]+)\*", r"\\fI\1\\fR", texte)
    return texte


def ligne_roff(texte):
    # A line that starts with a dot or a quote would be read as a request.
    return "\\&" + texte if texte.startswith((".", "'")) else texte


def convertit(lignes, version):
    sortie = []
    titre = lignes[0]
    if not titre.startswith("%"):
        raise SystemExit("the first line must be '% NAME SECTION | header'")
    nom_section, _, entete = titre[1:].partition("|")
    nom, section = nom_section.split()
    sortie.append('.TH %s %s "" "Zelmaro %s" "%s"' % (nom, section, version, entete.strip()))
    dans_bloc = False
    dans_option = False
    for ligne in lignes[1:]:
        if ligne.startswith("```"):
            dans_bloc = not dans_bloc
            sortie.append(".nf" if dans_bloc else ".fi")
            dans_option = False
            continue
        if dans_bloc:
            sortie.append(ligne_roff(echappe(ligne)))
            continue
        if not ligne.strip():
            if sortie[-1] not in (".PP",) and not sortie[-1].startswith(".SH"):
                sortie.append(".PP")
            dans_option = False
            continue
        if ligne.startswith("# "):
            if sortie[-1] == ".PP":
                sortie.pop()
            sortie.append('.SH "%s"' % ligne[2:].strip().upper())
            continue
        m = re.fullmatch(r"`([^`]+)`\s*", ligne)
        if m:
            if sortie[-1] == ".PP":
                sortie.pop()
            option, _, argument = m.group(1).partition(" ")
            sortie.append(".TP")
            sortie.append("\\fB%s\\fR%s" % (echappe(option), (" \\fI%s\\fR" % echappe(argument)) if argument else ""))
            dans_option = True
            continue
        if ligne.startswith("- "):
            if sortie[-1] == ".PP":
                sortie.pop()
            sortie.append(".IP \\(bu 2")
            sortie.append(ligne_roff(en_ligne(ligne[2:].strip())))
            continue
        sortie.append(ligne_roff(en_ligne(ligne.strip() if dans_option or ligne.startswith("  ") else ligne)))
    while sortie and sortie[-1] == ".PP":
        sortie.pop()
    return "\n".join(sortie) + "\n"


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        lignes = f.read().splitlines()
    roff = convertit(lignes, sys.argv[3])
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(roff)


if __name__ == "__main__":
    main()
