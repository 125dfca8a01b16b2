#include "files/string_file.h"
#include "files/design_files.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {
std::string nombre(double v) {
    char b[32];
    const auto [fin, ec] = std::to_chars(b, b + sizeof b, v);
    return ec == std::errc() ? std::string(b, fin) : std::string("0");
}

std::string nettoie(const std::string &s) {
    const auto debut = s.find_first_not_of(" \t\r");
    if (debut == std::string::npos) return {};
    const auto fin = s.find_last_not_of(" \t\r");
    return s.substr(debut, fin - debut + 1);
}

std::vector<std::string> champs(const std::string &s) {
    std::vector<std::string> r;
    std::size_t debut = 0;
    for (;;) {
        const auto p = s.find(';', debut);
        r.push_back(nettoie(s.substr(debut, p == std::string::npos ? std::string::npos : p - debut)));
        if (p == std::string::npos) return r;
        debut = p + 1;
    }
}

int indexDeNom(const std::string &nom) {
    for (int k = 0; k < NbCordesTension; ++k)
        if (nom == nomCorde(k)) return k;
    return -1;
}

std::optional<ReglageCorde> lisValeur(const std::string &valeur) {
    const auto c = champs(valeur);
    // A sixth field, when there, is the tension aimed at (kg).
    if (c.size() != 5 && c.size() != 6) return std::nullopt;
    ReglageCorde r;
    const auto note = lisNote(c[0]);
    const auto materiau = lisMateriau(c[1]);
    const auto diametre = lisNombre(c[2]);
    const auto gm = lisNombre(c[3]);
    if (!note || !noteAdmise(*note) || !materiau || !diametre || !diametreAdmis(*diametre) || !gm || *gm < 0)
        return std::nullopt;
    r.note = *note;
    r.materiau = *materiau;
    r.diametre = *diametre;
    r.grammesParMetre = *gm;
    if (r.materiau == Materiau::File && (!masseLineiqueAdmise(r.grammesParMetre) ||
                                         !densiteAdmise(densiteEquivalente(r.grammesParMetre, r.diametre))))
        return std::nullopt;
    if (c.size() == 6) {
        const auto kg = lisNombre(c[5]);
        if (!kg || !tensionViseeAdmise(*kg)) return std::nullopt;
        r.tensionVisee = *kg;
    }
    if (c[4] == "auto")
        r.longueur = 0;
    else {
        const auto l = lisNombre(c[4]);
        if (!l || !longueurAdmise(*l)) return std::nullopt;
        r.longueur = *l;
    }
    return r;
}

} // namespace

std::string cheminCordes(const std::string &cheminVielle) {
    const auto sep = cheminVielle.find_last_of("/\\");
    const auto point = cheminVielle.rfind('.');
    const bool extension = point != std::string::npos && (sep == std::string::npos || point > sep + 1);
    return (extension ? cheminVielle.substr(0, point) : cheminVielle) + ".cordes";
}

std::string encodeCordes(const ReglagesCordes &r) {
    std::string s = "# Zelmaro : tensions des cordes\n"
                    "# corde = note ; mat\xC3\xA9riau ; diam\xC3\xA8tre (mm) ; g/m (fil\xC3\xA9) ; "
                    "longueur vibrante (mm, auto = celle du dessin)\n";
    for (int k = 0; k < NbCordesTension; ++k) {
        const ReglageCorde &c = r[static_cast<std::size_t>(k)];
        s += std::string(nomCorde(k)) + " = " + nomNote(c.note) + " ; " + nomMateriau(c.materiau) + " ; " +
             nombre(c.diametre) + " ; " + nombre(c.grammesParMetre) + " ; " +
             (c.longueur > 0 ? nombre(c.longueur) : std::string("auto")) +
             (c.tensionVisee > 0 ? " ; " + nombre(c.tensionVisee) : std::string()) + "\n";
    }
    return s;
}

LectureCordes decodeCordes(const std::string &texte, ReglagesCordes &sortie) {
    ReglagesCordes r = reglagesCordesDefaut();
    std::array<bool, NbCordesTension> vu{};
    std::size_t debut = 0;
    // A byte-order mark may start a file saved by a text editor.
    if (texte.rfind("\xEF\xBB\xBF", 0) == 0) debut = 3;
    for (int ligne = 1; debut <= texte.size(); ++ligne) {
        auto fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        const std::string l = nettoie(texte.substr(debut, fin - debut));
        debut = fin + 1;
        if (l.empty() || l[0] == '#') continue;
        const auto egal = l.find('=');
        if (egal == std::string::npos) return {false, ligne};
        const int k = indexDeNom(nettoie(l.substr(0, egal)));
        if (k < 0 || vu[static_cast<std::size_t>(k)]) return {false, ligne};
        const auto c = lisValeur(l.substr(egal + 1));
        if (!c) return {false, ligne};
        vu[static_cast<std::size_t>(k)] = true;
        r[static_cast<std::size_t>(k)] = *c;
    }
    sortie = r;
    return {};
}

EtatCordes litCordes(const std::string &cheminVielle, ReglagesCordes &r, int &ligne) {
    ligne = 0;
    r = reglagesCordesDefaut();
    const std::string chemin = cheminCordes(cheminVielle);
    std::error_code ec;
    if (!fs::exists(chemin, ec) && !ec) return EtatCordes::Absent;
    std::ifstream f(chemin, std::ios::binary);
    // A settings file is a few hundred bytes; anything huge is not one.
    if (!f || fs::file_size(chemin, ec) > 65536 || ec) return EtatCordes::Illisible;
    const std::string texte((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return EtatCordes::Illisible;
    const LectureCordes l = decodeCordes(texte, r);
    if (!l.ok) {
        ligne = l.ligne;
        r = reglagesCordesDefaut();
        return EtatCordes::Illisible;
    }
    return EtatCordes::Lu;
}

int ecritCordes(const std::string &cheminVielle, const ReglagesCordes &r) {
    const fs::path cible(cheminCordes(cheminVielle));
    const std::string texte = encodeCordes(r);
    static std::atomic<unsigned> compteur{0};
    unsigned long pid = 0;
#if defined(__unix__) || defined(__APPLE__)
    pid = static_cast<unsigned long>(::getpid());
#endif
    const fs::path temp = cible.parent_path() / ("." + cible.filename().string() + ".tmp" +
                                                 std::to_string(pid) + "_" + std::to_string(compteur++));
    std::FILE *f = std::fopen(temp.string().c_str(), "wbx");
    if (!f) return AccesFichier;
    bool ok = std::fwrite(texte.data(), 1, texte.size(), f) == texte.size() && std::fflush(f) == 0;
#if defined(__unix__) || defined(__APPLE__)
    ok = ok && ::fsync(::fileno(f)) == 0;
#endif
    ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (ok) {
        fs::rename(temp, cible, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        return AccesFichier;
    }
    return Ok;
}
