// The DXF text of a plan: AutoCAD 2000 (AC1015), millimetres, names in
// Windows-1252 ($DWGCODEPAGE ANSI_1252). One layer per element; guides on one
// layer "Construction" drawn dashed; texts on "Textes"; fills left out (a cutting
// plan cuts edges). Lines that meet end to end become one LWPOLYLINE, closed when
// they close; arcs stay arcs.
#include "platform/plan_dxf.h"
#include "state/cp1252.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double Tol = JonctionDxf;

// UTF-8 to Windows-1252; a character the code page lacks becomes '_'.
std::string versAnsi(const std::string &utf8) {
    if (auto r = versCp1252(utf8)) return *r;
    std::string r;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        n = std::min(n, utf8.size() - i);
        const auto un = versCp1252(utf8.substr(i, n));
        r += un && un->size() == 1 ? *un : std::string("_");
        i += n;
    }
    return r;
}

// A layer name as DXF readers accept it: none of < > / \ " : ; ? * | = `.
std::string nomCalque(const std::string &utf8) {
    std::string r = versAnsi(utf8);
    for (char &c : r)
        if (std::string("<>/\\\":;?*|=`,").find(c) != std::string::npos || static_cast<unsigned char>(c) < 32)
            c = '_';
    return r.empty() ? "0" : r;
}

// The nearest colour of AutoCAD's basic index (7 is black on white, white on black).
int indexCouleur(Couleur c) {
    struct Ref {
        int aci, r, g, b;
    };
    static const Ref refs[] = {{1, 255, 0, 0},     {2, 255, 255, 0},  {3, 0, 255, 0},     {4, 0, 255, 255},
                               {5, 0, 0, 255},     {6, 255, 0, 255},  {7, 0, 0, 0},       {8, 128, 128, 128},
                               {9, 192, 192, 192}, {30, 255, 127, 0}, {14, 127, 0, 0},    {94, 0, 127, 0},
                               {174, 0, 0, 127},   {54, 127, 127, 0}, {134, 0, 127, 127}, {214, 127, 0, 127}};
    const int r = c & 255, g = (c >> 8) & 255, b = (c >> 16) & 255;
    int best = 7;
    long dmin = -1;
    for (const Ref &x : refs) {
        const long d = long(r - x.r) * (r - x.r) + long(g - x.g) * (g - x.g) + long(b - x.b) * (b - x.b);
        if (dmin < 0 || d < dmin) dmin = d, best = x.aci;
    }
    return best;
}

// DXF's y axis points up: the drawing keeps its on-screen look with y negated.
double Y(double y) {
    return y == 0 ? 0.0 : -y;
}

struct P2 {
    double x, y;
};
double distance(P2 a, P2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Group codes, one per line as DXF wants them.
class Sortie {
  public:
    void code(int c, const std::string &v) {
        char b[16];
        std::snprintf(b, sizeof b, "%3d\n", c);
        t_ += b;
        t_ += v;
        t_ += '\n';
    }
    void code(int c, int v) { code(c, std::to_string(v)); }
    void reel(int c, double v) {
        char b[40];
        if (v == 0 || std::fabs(v) < 1e-12) v = 0; // no "-0"
        std::snprintf(b, sizeof b, "%.9g", v);
        code(c, b);
    }
    void handle(int c, unsigned h) {
        char b[16];
        std::snprintf(b, sizeof b, "%X", h);
        code(c, b);
    }
    std::string &texte() { return t_; }

  private:
    std::string t_;
};

// Handles of the file's fixed objects; entities count on from PremierHandle.
enum : unsigned {
    H_TableVport = 1,
    H_TableLtype,
    H_TableLayer,
    H_TableStyle,
    H_TableView,
    H_TableUcs,
    H_TableAppid,
    H_TableDimstyle,
    H_TableBlockRecord,
    H_Vport,
    H_LtByBlock,
    H_LtByLayer,
    H_LtContinuous,
    H_LtDashed,
    H_LtDashDot,
    H_Style,
    H_Appid,
    H_Dimstyle,
    H_BrModel,
    H_BrPaper,
    H_BlockModel,
    H_EndBlkModel,
    H_BlockPaper,
    H_EndBlkPaper,
    H_Racine,
    H_DictGroupes,
    H_DictMiseEnPage,
    H_LayoutModel,
    H_LayoutPaper,
    PremierHandle
};

// One stroke waiting to be joined: a line or an edge, on one layer and linetype.
struct Trait {
    P2 a, b;
};
struct CleTrait {
    std::string calque, typeLigne;
    bool operator<(const CleTrait &o) const {
        return calque != o.calque ? calque < o.calque : typeLigne < o.typeLigne;
    }
};

// Joins strokes meeting end to end (either way round) into chains; a chain whose
// ends meet is closed (its last point dropped).
struct Chaine {
    std::vector<P2> p;
    bool fermee = false;
};
std::vector<Chaine> joint(const std::vector<Trait> &traits) {
    auto cle = [](double v) { return static_cast<long long>(std::floor(v / Tol)); };
    struct H {
        std::size_t operator()(const std::pair<long long, long long> &k) const {
            return std::hash<long long>()(k.first * 1000003LL ^ k.second);
        }
    };
    std::unordered_map<std::pair<long long, long long>, std::vector<std::size_t>, H> grille; // 2i: a, 2i+1: b
    auto bout = [&](std::size_t e) { return e % 2 == 0 ? traits[e / 2].a : traits[e / 2].b; };
    for (std::size_t i = 0; i < traits.size(); ++i)
        for (int e = 0; e < 2; ++e) {
            const P2 q = e ? traits[i].b : traits[i].a;
            grille[{cle(q.x), cle(q.y)}].push_back(2 * i + static_cast<std::size_t>(e));
        }
    std::vector<bool> pris(traits.size(), false);
    // An unused stroke with an end within the tolerance of q: its index and the
    // other end's point.
    auto suivant = [&](P2 q, P2 &autre) -> bool {
        const long long cx = cle(q.x), cy = cle(q.y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = grille.find({cx + dx, cy + dy});
                if (it == grille.end()) continue;
                for (std::size_t e : it->second) {
                    if (pris[e / 2] || distance(bout(e), q) > Tol) continue;
                    pris[e / 2] = true;
                    autre = bout(e ^ 1u);
                    return true;
                }
            }
        return false;
    };
    std::vector<Chaine> r;
    for (std::size_t i = 0; i < traits.size(); ++i) {
        if (pris[i]) continue;
        pris[i] = true;
        std::vector<P2> avant, apres{traits[i].a, traits[i].b};
        P2 q{};
        while (suivant(apres.back(), q))
            apres.push_back(q);
        while (suivant(avant.empty() ? apres.front() : avant.back(), q))
            avant.push_back(q);
        Chaine c;
        c.p.assign(avant.rbegin(), avant.rend());
        c.p.insert(c.p.end(), apres.begin(), apres.end());
        if (c.p.size() >= 4 && distance(c.p.front(), c.p.back()) <= Tol) {
            c.p.pop_back();
            c.fermee = true;
        }
        r.push_back(std::move(c));
    }
    return r;
}

// A stroke drawn twice (a centre line and its own mirror) is cut once.
std::vector<Trait> sansDoublons(const std::vector<Trait> &v) {
    std::vector<Trait> r;
    std::map<std::tuple<long long, long long, long long, long long>, bool> vus;
    auto k = [](double x) { return static_cast<long long>(std::llround(x / Tol)); };
    for (const Trait &t : v) {
        auto a = std::make_pair(k(t.a.x), k(t.a.y)), b = std::make_pair(k(t.b.x), k(t.b.y));
        if (b < a) std::swap(a, b);
        const auto cle = std::make_tuple(a.first, a.second, b.first, b.second);
        if (vus[cle]) continue;
        vus[cle] = true;
        r.push_back(t);
    }
    return r;
}

} // namespace

std::string texteDxf(const PlanSurface &plan, const CalquePlan &calque) {
    // ---- sorting: each stroke's layer and linetype
    auto nomDe = [&](const TracePlan &t) -> std::string {
        if (t.genre == TracePlan::Texte) return "Textes";
        if (t.construction()) return "Construction";
        return nomCalque(calque ? calque(t.element) : std::string("0"));
    };
    auto typeDe = [](const TracePlan &t) -> std::string {
        if (t.style == StyleTrait::TiretPoint) return "DASHDOT";
        return "BYLAYER";
    };
    std::vector<std::pair<std::string, int>> calques; // in order of first use, with a colour
    std::map<std::string, bool> vus;
    auto note = [&](const std::string &n, Couleur c) {
        if (!vus[n]) calques.push_back({n, indexCouleur(c)}), vus[n] = true;
    };
    std::map<CleTrait, std::vector<Trait>> traits;
    Emprise e;
    for (const TracePlan &t : plan.traces()) {
        if (t.peinture()) continue;
        const std::string n = nomDe(t);
        if (t.genre == TracePlan::Ligne) {
            const P2 a{t.x1, Y(t.y1)}, b{t.x2, Y(t.y2)};
            if (distance(a, b) <= Tol) continue;
            note(n, t.couleur);
            traits[{n, typeDe(t)}].push_back({a, b});
        } else if (t.genre == TracePlan::Rectangle) {
            const P2 c[4] = {{t.x1, Y(t.y1)}, {t.x2, Y(t.y1)}, {t.x2, Y(t.y2)}, {t.x1, Y(t.y2)}};
            if (distance(c[0], c[2]) <= Tol) continue;
            note(n, t.couleur);
            for (int k = 0; k < 4; ++k)
                if (distance(c[k], c[(k + 1) % 4]) > Tol)
                    traits[{n, typeDe(t)}].push_back({c[k], c[(k + 1) % 4]});
        } else if (t.genre == TracePlan::Arc) {
            if (t.x2 <= Tol || t.y2 <= Tol || t.etendue <= 1e-9) continue;
            note(n, t.couleur);
        } else {
            note(n, t.couleur);
        }
        e.ajoute(t.x1, Y(t.y1));
        if (t.genre == TracePlan::Ligne || t.genre == TracePlan::Rectangle) e.ajoute(t.x2, Y(t.y2));
        if (t.genre == TracePlan::Arc) {
            e.ajoute(t.x1 - t.x2, Y(t.y1) - t.y2);
            e.ajoute(t.x1 + t.x2, Y(t.y1) + t.y2);
        }
    }
    if (!vus["Construction"]) note("Construction", 0);

    Sortie o;
    // Layers take the first free handles ("0" first), entities the next ones.
    const unsigned hCalque0 = PremierHandle;
    unsigned prochain = PremierHandle + static_cast<unsigned>(calques.size()) + 1;
    // ---- entities first: the handle seed of the header follows them
    Sortie ent;
    auto debutEntite = [&](const char *type, const std::string &nom, const std::string &typeLigne) {
        ent.code(0, type);
        ent.handle(5, prochain++);
        ent.handle(330, H_BrModel);
        ent.code(100, "AcDbEntity");
        ent.code(8, nom);
        if (typeLigne != "BYLAYER") ent.code(6, typeLigne);
    };
    for (auto &[cle, v] : traits)
        for (const Chaine &c : joint(sansDoublons(v))) {
            if (c.p.size() == 2 && !c.fermee) {
                debutEntite("LINE", cle.calque, cle.typeLigne);
                ent.code(100, "AcDbLine");
                ent.reel(10, c.p[0].x), ent.reel(20, c.p[0].y), ent.reel(30, 0);
                ent.reel(11, c.p[1].x), ent.reel(21, c.p[1].y), ent.reel(31, 0);
                continue;
            }
            debutEntite("LWPOLYLINE", cle.calque, cle.typeLigne);
            ent.code(100, "AcDbPolyline");
            ent.code(90, static_cast<int>(c.p.size()));
            ent.code(70, c.fermee ? 1 : 0);
            ent.reel(43, 0);
            for (const P2 &q : c.p)
                ent.reel(10, q.x), ent.reel(20, q.y);
        }
    for (const TracePlan &t : plan.traces()) {
        if (t.peinture()) continue;
        const std::string n = nomDe(t), lt = typeDe(t);
        if (t.genre == TracePlan::Arc) {
            if (t.x2 <= Tol || t.y2 <= Tol || t.etendue <= 1e-9) continue;
            const bool entier = t.etendue >= 2 * kPi - 1e-12;
            const double cx = t.x1, cy = Y(t.y1);
            // Angles turn counter-clockwise in DXF as on the drawing, y being flipped.
            if (std::fabs(t.x2 - t.y2) <= 1e-9 * std::max(1.0, t.x2)) {
                debutEntite(entier ? "CIRCLE" : "ARC", n, lt);
                ent.code(100, "AcDbCircle");
                ent.reel(10, cx), ent.reel(20, cy), ent.reel(30, 0), ent.reel(40, t.x2);
                if (!entier) {
                    ent.code(100, "AcDbArc");
                    ent.reel(50, std::fmod(t.debut * 180 / kPi, 360.0));
                    ent.reel(51, std::fmod((t.debut + t.etendue) * 180 / kPi, 360.0));
                }
                continue;
            }
            // An ellipse: its major axis across or down, parameters from that axis.
            const bool travers = t.x2 >= t.y2;
            const double ratio = travers ? t.y2 / t.x2 : t.x2 / t.y2;
            const double decalage = travers ? 0 : -kPi / 2;
            double u0 = entier ? 0 : std::fmod(t.debut + decalage + 4 * kPi, 2 * kPi);
            double u1 = entier ? 2 * kPi : u0 + t.etendue;
            debutEntite("ELLIPSE", n, lt);
            ent.code(100, "AcDbEllipse");
            ent.reel(10, cx), ent.reel(20, cy), ent.reel(30, 0);
            ent.reel(11, travers ? t.x2 : 0), ent.reel(21, travers ? 0 : t.y2), ent.reel(31, 0);
            ent.reel(210, 0), ent.reel(220, 0), ent.reel(230, 1);
            ent.reel(40, ratio), ent.reel(41, u0), ent.reel(42, u1);
        } else if (t.genre == TracePlan::Point) {
            debutEntite("POINT", n, lt);
            ent.code(100, "AcDbPoint");
            ent.reel(10, t.x1), ent.reel(20, Y(t.y1)), ent.reel(30, 0);
        } else if (t.genre == TracePlan::Texte) {
            // The base line sits about 0.8 of the height under the top of the text.
            debutEntite("TEXT", n, "BYLAYER");
            ent.code(100, "AcDbText");
            ent.reel(10, t.x1), ent.reel(20, Y(t.y1 + 0.8 * t.hauteurTexte)), ent.reel(30, 0);
            ent.reel(40, t.hauteurTexte);
            ent.code(1, versAnsi(t.texte));
            ent.code(100, "AcDbText");
        }
    }

    // ---- header
    o.code(0, "SECTION");
    o.code(2, "HEADER");
    o.code(9, "$ACADVER");
    o.code(1, "AC1015");
    o.code(9, "$DWGCODEPAGE");
    o.code(3, "ANSI_1252");
    o.code(9, "$INSBASE");
    o.reel(10, 0), o.reel(20, 0), o.reel(30, 0);
    o.code(9, "$EXTMIN");
    o.reel(10, e.vide ? 0 : e.xmin), o.reel(20, e.vide ? 0 : e.ymin), o.reel(30, 0);
    o.code(9, "$EXTMAX");
    o.reel(10, e.vide ? 0 : e.xmax), o.reel(20, e.vide ? 0 : e.ymax), o.reel(30, 0);
    o.code(9, "$LTSCALE");
    o.reel(40, 1);
    o.code(9, "$INSUNITS");
    o.code(70, 4); // millimetres
    o.code(9, "$MEASUREMENT");
    o.code(70, 1); // metric
    o.code(9, "$HANDSEED");
    o.handle(5, prochain);
    o.code(0, "ENDSEC");
    o.code(0, "SECTION");
    o.code(2, "CLASSES");
    o.code(0, "ENDSEC");

    // ---- tables
    o.code(0, "SECTION");
    o.code(2, "TABLES");
    auto table = [&](const char *nom, unsigned h, int n) {
        o.code(0, "TABLE");
        o.code(2, nom);
        o.handle(5, h);
        o.handle(330, 0);
        o.code(100, "AcDbSymbolTable");
        o.code(70, n);
    };
    auto entree = [&](const char *type, unsigned h, unsigned tableH, const char *sousClasse) {
        o.code(0, type);
        o.handle(5, h);
        o.handle(330, tableH);
        o.code(100, "AcDbSymbolTableRecord");
        o.code(100, sousClasse);
    };
    table("VPORT", H_TableVport, 1);
    entree("VPORT", H_Vport, H_TableVport, "AcDbViewportTableRecord");
    o.code(2, "*Active");
    o.code(70, 0);
    o.reel(10, 0), o.reel(20, 0), o.reel(11, 1), o.reel(21, 1);
    o.reel(12, e.vide ? 0 : (e.xmin + e.xmax) / 2), o.reel(22, e.vide ? 0 : (e.ymin + e.ymax) / 2);
    o.reel(13, 0), o.reel(23, 0), o.reel(14, 10), o.reel(24, 10), o.reel(15, 10), o.reel(25, 10);
    o.reel(16, 0), o.reel(26, 0), o.reel(36, 1), o.reel(17, 0), o.reel(27, 0), o.reel(37, 0);
    o.reel(40, e.vide ? 100 : std::max(10.0, 1.1 * e.hauteur()));
    o.reel(41, e.vide || e.hauteur() <= 0 ? 1.5 : std::clamp(e.largeur() / e.hauteur(), 0.2, 5.0));
    o.reel(42, 50), o.reel(43, 0), o.reel(44, 0), o.reel(50, 0), o.reel(51, 0);
    o.code(71, 0), o.code(72, 100), o.code(73, 1), o.code(74, 3), o.code(75, 0), o.code(76, 0), o.code(77, 0),
        o.code(78, 0);
    o.code(0, "ENDTAB");

    table("LTYPE", H_TableLtype, 5);
    struct Lt {
        unsigned h;
        const char *nom, *description;
        std::vector<double> motif;
    };
    const Lt lts[] = {{H_LtByBlock, "ByBlock", "", {}},
                      {H_LtByLayer, "ByLayer", "", {}},
                      {H_LtContinuous, "Continuous", "Solid line", {}},
                      {H_LtDashed, "DASHED", "Dashed __ __ __ __", {5, -2.5}},
                      {H_LtDashDot, "DASHDOT", "Dash dot __ . __ . __", {6, -2, 0, -2}}};
    for (const Lt &l : lts) {
        entree("LTYPE", l.h, H_TableLtype, "AcDbLinetypeTableRecord");
        o.code(2, l.nom);
        o.code(70, 0);
        o.code(3, l.description);
        o.code(72, 65);
        o.code(73, static_cast<int>(l.motif.size()));
        double total = 0;
        for (double m : l.motif)
            total += std::fabs(m);
        o.reel(40, total);
        for (double m : l.motif)
            o.reel(49, m), o.code(74, 0);
    }
    o.code(0, "ENDTAB");

    table("LAYER", H_TableLayer, static_cast<int>(calques.size()) + 1);
    unsigned hCalque = hCalque0;
    auto calqueTable = [&](const std::string &nom, int aci, const char *lt) {
        entree("LAYER", hCalque++, H_TableLayer, "AcDbLayerTableRecord");
        o.code(2, nom);
        o.code(70, 0);
        o.code(62, aci);
        o.code(6, lt);
        o.code(370, -3);
    };
    calqueTable("0", 7, "Continuous");
    for (const auto &[nom, aci] : calques)
        if (nom != "0")
            calqueTable(nom, nom == "Construction" ? 8 : aci,
                        nom == "Construction" ? "DASHED" : "Continuous");
    o.code(0, "ENDTAB");

    table("STYLE", H_TableStyle, 1);
    entree("STYLE", H_Style, H_TableStyle, "AcDbTextStyleTableRecord");
    o.code(2, "Standard");
    o.code(70, 0);
    o.reel(40, 0), o.reel(41, 1), o.reel(50, 0);
    o.code(71, 0);
    o.reel(42, 2.5);
    o.code(3, "txt");
    o.code(4, "");
    o.code(0, "ENDTAB");
    table("VIEW", H_TableView, 0);
    o.code(0, "ENDTAB");
    table("UCS", H_TableUcs, 0);
    o.code(0, "ENDTAB");
    table("APPID", H_TableAppid, 1);
    entree("APPID", H_Appid, H_TableAppid, "AcDbRegAppTableRecord");
    o.code(2, "ACAD");
    o.code(70, 0);
    o.code(0, "ENDTAB");
    table("DIMSTYLE", H_TableDimstyle, 1);
    o.code(100, "AcDbDimStyleTable");
    o.code(71, 0);
    o.code(0, "DIMSTYLE");
    o.handle(105, H_Dimstyle);
    o.handle(330, H_TableDimstyle);
    o.code(100, "AcDbSymbolTableRecord");
    o.code(100, "AcDbDimStyleTableRecord");
    o.code(2, "Standard");
    o.code(70, 0);
    o.code(0, "ENDTAB");
    table("BLOCK_RECORD", H_TableBlockRecord, 2);
    entree("BLOCK_RECORD", H_BrModel, H_TableBlockRecord, "AcDbBlockTableRecord");
    o.code(2, "*Model_Space");
    o.handle(340, H_LayoutModel);
    entree("BLOCK_RECORD", H_BrPaper, H_TableBlockRecord, "AcDbBlockTableRecord");
    o.code(2, "*Paper_Space");
    o.handle(340, H_LayoutPaper);
    o.code(0, "ENDTAB");
    o.code(0, "ENDSEC");

    // ---- blocks
    o.code(0, "SECTION");
    o.code(2, "BLOCKS");
    for (int papier = 0; papier < 2; ++papier) {
        const char *nom = papier ? "*Paper_Space" : "*Model_Space";
        const unsigned br = papier ? H_BrPaper : H_BrModel;
        o.code(0, "BLOCK");
        o.handle(5, papier ? H_BlockPaper : H_BlockModel);
        o.handle(330, br);
        o.code(100, "AcDbEntity");
        if (papier) o.code(67, 1);
        o.code(8, "0");
        o.code(100, "AcDbBlockBegin");
        o.code(2, nom);
        o.code(70, 0);
        o.reel(10, 0), o.reel(20, 0), o.reel(30, 0);
        o.code(3, nom);
        o.code(1, "");
        o.code(0, "ENDBLK");
        o.handle(5, papier ? H_EndBlkPaper : H_EndBlkModel);
        o.handle(330, br);
        o.code(100, "AcDbEntity");
        if (papier) o.code(67, 1);
        o.code(8, "0");
        o.code(100, "AcDbBlockEnd");
    }
    o.code(0, "ENDSEC");

    // ---- entities
    o.code(0, "SECTION");
    o.code(2, "ENTITIES");
    o.texte() += ent.texte();
    o.code(0, "ENDSEC");

    // ---- objects: the root dictionary, the groups and the two layouts
    o.code(0, "SECTION");
    o.code(2, "OBJECTS");
    auto dictionnaire = [&](unsigned h, unsigned proprietaire,
                            const std::vector<std::pair<const char *, unsigned>> &v) {
        o.code(0, "DICTIONARY");
        o.handle(5, h);
        o.handle(330, proprietaire);
        o.code(100, "AcDbDictionary");
        o.code(281, 1);
        for (const auto &[nom, hv] : v)
            o.code(3, nom), o.handle(350, hv);
    };
    dictionnaire(H_Racine, 0, {{"ACAD_GROUP", H_DictGroupes}, {"ACAD_LAYOUT", H_DictMiseEnPage}});
    dictionnaire(H_DictGroupes, H_Racine, {});
    dictionnaire(H_DictMiseEnPage, H_Racine, {{"Layout1", H_LayoutPaper}, {"Model", H_LayoutModel}});
    for (int papier = 0; papier < 2; ++papier) {
        o.code(0, "LAYOUT");
        o.handle(5, papier ? H_LayoutPaper : H_LayoutModel);
        o.handle(330, H_DictMiseEnPage);
        o.code(100, "AcDbPlotSettings");
        o.code(1, "");
        o.code(4, "A4");
        o.code(6, "");
        o.reel(40, 0), o.reel(41, 0), o.reel(42, 0), o.reel(43, 0), o.reel(44, 210), o.reel(45, 297);
        o.reel(46, 0), o.reel(47, 0), o.reel(48, 0), o.reel(49, 0), o.reel(140, 0), o.reel(141, 0);
        o.reel(142, 1), o.reel(143, 1);
        o.code(70, papier ? 688 : 1712);
        o.code(72, 1), o.code(73, 0), o.code(74, papier ? 5 : 0), o.code(7, ""), o.code(75, 16);
        o.reel(147, 1), o.reel(148, 0), o.reel(149, 0);
        o.code(100, "AcDbLayout");
        o.code(1, papier ? "Layout1" : "Model");
        o.code(70, 1);
        o.code(71, papier ? 1 : 0);
        o.reel(10, 0), o.reel(20, 0), o.reel(11, 420), o.reel(21, 297);
        o.reel(12, 0), o.reel(22, 0), o.reel(32, 0);
        o.reel(14, 0), o.reel(24, 0), o.reel(34, 0), o.reel(15, 0), o.reel(25, 0), o.reel(35, 0);
        o.reel(146, 0);
        o.reel(13, 0), o.reel(23, 0), o.reel(33, 0);
        o.reel(16, 1), o.reel(26, 0), o.reel(36, 0), o.reel(17, 0), o.reel(27, 1), o.reel(37, 0);
        o.code(76, 0);
        o.handle(330, papier ? H_BrPaper : H_BrModel);
    }
    o.code(0, "ENDSEC");
    o.code(0, "EOF");
    return o.texte();
}
