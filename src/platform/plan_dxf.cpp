// The DXF text of a plan: AutoCAD 2000 (AC1015), millimetres, names in
// Windows-1252 ($DWGCODEPAGE ANSI_1252). One layer per element; guides on one
// layer "Construction" drawn dashed; dimensions on "Cotes", frames on "Cadre",
// texts on "Textes"; fills left out (a cutting plan cuts edges). The edges of each
// layer become the closed outlines of the regions they enclose (see contours),
// pieces of circles as bulges; whole circles and ellipses stay whole.
#include "platform/plan_dxf.h"
#include "state/cp1252.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <unordered_map>

namespace {
constexpr double kPi = 3.14159265358979323846;
// Every merging, splitting and length test below uses this one distance.
constexpr double Tol = JonctionDxf;
// A region smaller than this (mm2) is a sliver between strokes, not a part.
constexpr double AireMinimale = 0.01;

// UTF-8 to Windows-1252; a character the code page lacks becomes '_'.
std::string versAnsi(const std::string &utf8) {
    // When the whole text converts at once, that result is used. Otherwise each UTF-8 sequence is
    // converted on its own, its length read from its lead byte (under 0x80 one byte, under 0xE0
    // two, under 0xF0 three, else four) and cut at the string's end. A sequence that gives nothing
    // or more than one byte becomes '_'.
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
    // The check runs after the conversion, on single bytes. The comma and the control bytes under
    // 32 are replaced too, and an empty name falls back to "0", the layer every DXF file has.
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
    // Red is in the lowest byte, green in the next and blue in the third. Each reference is scored
    // by squared RGB distance, and the first smallest score wins. Example: 255,0,0 scores 0
    // against index 1; 255,128,0 scores 1 against index 30 and 16384 against index 1, so it gets
    // 30.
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
    // Zero comes back as zero, so no "-0" reaches the file.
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
        // The code is right-aligned in three columns and followed by its value on the next line;
        // every writer below goes through here.
        std::snprintf(b, sizeof b, "%3d\n", c);
        t_ += b;
        t_ += v;
        t_ += '\n';
    }
    void code(int c, int v) { code(c, std::to_string(v)); }
    void reel(int c, double v) {
        char b[40];
        if (v == 0 || std::fabs(v) < 1e-12) v = 0; // no "-0"
        // Nine significant digits: 210 is written "210", and very small or large values keep an
        // exponent.
        std::snprintf(b, sizeof b, "%.9g", v);
        code(c, b);
    }
    void handle(int c, unsigned h) {
        char b[16];
        // Handles are upper-case hexadecimal without leading zeros, so 30 is written "1E".
        std::snprintf(b, sizeof b, "%X", h);
        code(c, b);
    }
    std::string &texte() { return t_; }

  private:
    std::string t_;
};

// Handles of the file's fixed objects; entities count on from PremierHandle.
enum : unsigned {
    // Numbered from 1 in this order, the fixed objects take 1 to 29, and PremierHandle is 30. The
    // owner and pointer codes 330, 340 and 350 below refer to these.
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

// One edge waiting to be joined: a line, or an arc of a circle given by its bulge
// (the tangent of a quarter of its angle, positive counter-clockwise from a to b).
struct Trait {
    P2 a, b;
    // Zero is a straight line. A quarter turn has bulge tan(π/8) ≈ 0.414 and a half turn 1;
    // swapping a and b while negating the bulge gives the same arc.
    double bombe = 0;
};
struct CleTrait {
    std::string calque, typeLigne;
    bool operator<(const CleTrait &o) const {
        // Orders by layer, then linetype, so the map keeps each layer's linetypes together and the
        // output order is fixed.
        return calque != o.calque ? calque < o.calque : typeLigne < o.typeLigne;
    }
};

// A chain of vertices, each with the bulge of the edge that leaves it.
struct Chaine {
    std::vector<P2> p;
    // bombes[k] belongs to the edge from p[k] to p[k+1], or to p[0] for the last vertex of a
    // closed chain. An open chain's last bulge is 0.
    std::vector<double> bombes;
    bool fermee = false;
};

// The direction an edge leaves its start in (radians), and the direction the same
// edge leaves its end in when run backwards: on an arc, the tangents.
double angleDepart(const Trait &t) {
    // The chord's direction turned by half the arc's angle (2·atan(b) is half of 4·atan(b)),
    // clockwise for a counter-clockwise arc. Example: the upper half circle from (1,0) to (−1,0),
    // bulge 1, has chord direction π and leaves at π − π/2 = π/2, straight up.
    return std::atan2(t.b.y - t.a.y, t.b.x - t.a.x) - 2 * std::atan(t.bombe);
}
double angleArrivee(const Trait &t) {
    // The same half-angle, from the reversed chord: that half circle run back from (−1,0) has
    // chord direction 0 and leaves at 0 + π/2, also up.
    return std::atan2(t.a.y - t.b.y, t.a.x - t.b.x) + 2 * std::atan(t.bombe);
}

// Signed area (counter-clockwise positive) of a closed chain, arcs included.
double aire(const Chaine &c) {
    // Each chord adds its shoelace term. Each arc adds the circular segment between chord and arc,
    // r²/2·(θ − sin θ), or removes it for a negative bulge. Example: vertices (1,0) and (−1,0)
    // with bulges 1 and 1 give two chord terms of 0 and two segments of π/2: π, the unit disc.
    double a = 0;
    const std::size_t n = c.p.size();
    for (std::size_t i = 0; i < n; ++i) {
        const P2 u = c.p[i], v = c.p[(i + 1) % n];
        a += (u.x * v.y - v.x * u.y) / 2;
        const double b = c.bombes[i];
        if (b != 0) {
            const double th = 4 * std::atan(b), corde = distance(u, v);
            const double r = corde / (2 * std::sin(std::fabs(th) / 2));
            a += (th > 0 ? 1 : -1) * r * r / 2 * (std::fabs(th) - std::sin(std::fabs(th)));
        }
    }
    return a;
}

// The edges of one layer as the outlines a cutter follows. Ends closer than the
// tolerance are one vertex; an end lying on another line splits that line there;
// an edge drawn twice is cut once. Every region the edges close is written as one
// closed outline, counter-clockwise: two parts that share an edge each keep it.
// What closes nothing (a branch, a line on its own) is joined end to end into
// open chains.
std::vector<Chaine> contours(const std::vector<Trait> &entree) {
    // Grid cells are Tol wide, so any point within Tol of q lies in q's cell or in one of the
    // eight around it.
    auto cle = [](double v) { return static_cast<long long>(std::floor(v / Tol)); };
    struct H {
        std::size_t operator()(const std::pair<long long, long long> &k) const {
            // Mixes the two cell numbers into one hash for the unordered_map.
            return std::hash<long long>()(k.first * 1000003LL ^ k.second);
        }
    };
    // ---- vertices
    std::vector<P2> sommets;
    std::unordered_map<std::pair<long long, long long>, std::vector<int>, H> grille;
    // Returns the first stored vertex within Tol of q, not necessarily the nearest, else stores q.
    // The order of the strokes therefore decides which point stands for a cluster.
    auto sommet = [&](P2 q) -> int {
        const long long cx = cle(q.x), cy = cle(q.y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = grille.find({cx + dx, cy + dy});
                if (it == grille.end()) continue;
                for (int k : it->second)
                    if (distance(sommets[static_cast<std::size_t>(k)], q) <= Tol) return k;
            }
        sommets.push_back(q);
        const int k = static_cast<int>(sommets.size()) - 1;
        grille[{cx, cy}].push_back(k);
        return k;
    };
    struct Arete {
        int a, b;
        double bombe;
    };
    std::vector<Arete> aretes;
    for (const Trait &t : entree) {
        const int a = sommet(t.a), b = sommet(t.b);
        // An edge whose two ends merged into one vertex has no length and is dropped.
        if (a != b) aretes.push_back({a, b, t.bombe});
    }
    // ---- lines split where another stroke ends on them (a T joint)
    {
        // Vertices are bucketed in 8 mm cells. Each straight line searches only the cells of its
        // bounding box widened by Tol.
        constexpr double Case = 8; // mm
        auto caseDe = [](double v) { return static_cast<long long>(std::floor(v / Case)); };
        std::unordered_map<std::pair<long long, long long>, std::vector<int>, H> parCase;
        for (std::size_t k = 0; k < sommets.size(); ++k)
            parCase[{caseDe(sommets[k].x), caseDe(sommets[k].y)}].push_back(static_cast<int>(k));
        std::vector<Arete> coupees;
        for (const Arete &e : aretes) {
            // Arcs are kept whole; only straight lines are split.
            if (e.bombe != 0) {
                coupees.push_back(e);
                continue;
            }
            const P2 A = sommets[static_cast<std::size_t>(e.a)], B = sommets[static_cast<std::size_t>(e.b)];
            const double L = distance(A, B);
            std::vector<std::pair<double, int>> sur; // position along the line, vertex
            const long long x0 = caseDe(std::min(A.x, B.x) - Tol), x1 = caseDe(std::max(A.x, B.x) + Tol);
            const long long y0 = caseDe(std::min(A.y, B.y) - Tol), y1 = caseDe(std::max(A.y, B.y) + Tol);
            // A line whose box spans more than 4096 cells skips the search and stays one edge.
            if ((x1 - x0 + 1) * (y1 - y0 + 1) <= 4096)
                for (long long cx = x0; cx <= x1; ++cx)
                    for (long long cy = y0; cy <= y1; ++cy) {
                        const auto it = parCase.find({cx, cy});
                        if (it == parCase.end()) continue;
                        for (int k : it->second) {
                            if (k == e.a || k == e.b) continue;
                            const P2 q = sommets[static_cast<std::size_t>(k)];
                            // t places q's projection along A→B, 0 at A and 1 at B. A vertex
                            // within Tol of either end belongs to that end; otherwise it counts as
                            // on the line when its projection is within Tol/2 of it.
                            const double t = ((q.x - A.x) * (B.x - A.x) + (q.y - A.y) * (B.y - A.y)) / (L * L);
                            if (t * L <= Tol || (1 - t) * L <= Tol) continue;
                            const P2 proj{A.x + t * (B.x - A.x), A.y + t * (B.y - A.y)};
                            if (distance(proj, q) <= Tol / 2) sur.push_back({t, k});
                        }
                    }
            // Example: the line (0,0)–(100,0) with vertices at (70,0) and (40,0) sorts to t 0.4
            // and 0.7, giving the edges 0–40, 40–70 and 70–100.
            std::sort(sur.begin(), sur.end());
            int prec = e.a;
            for (const auto &[t, k] : sur)
                if (k != prec) coupees.push_back({prec, k, 0}), prec = k;
            // The last piece ends at B; with no vertex found, this is the whole line again.
            if (prec != e.b) coupees.push_back({prec, e.b, 0});
        }
        aretes.swap(coupees);
    }
    // ---- each edge once
    {
        std::map<std::tuple<int, int, long long>, bool> vus;
        std::vector<Arete> uniques;
        for (const Arete &e : aretes) {
            const bool sens = e.a < e.b;
            // The key is the two vertex numbers in increasing order, plus the bulge rounded to
            // millionths and negated when the edge is read backwards. An arc drawn both ways is
            // then one edge, while two different arcs between the same vertices stay two.
            const auto k = std::make_tuple(sens ? e.a : e.b, sens ? e.b : e.a,
                                           std::llround((sens ? e.bombe : -e.bombe) * 1e6));
            if (vus[k]) continue;
            vus[k] = true;
            uniques.push_back(e);
        }
        aretes.swap(uniques);
    }
    auto trait = [&](const Arete &e) {
        return Trait{sommets[static_cast<std::size_t>(e.a)], sommets[static_cast<std::size_t>(e.b)], e.bombe};
    };
    // ---- half-edges around each vertex, by direction
    const std::size_t nA = aretes.size();
    std::vector<std::vector<std::size_t>> autour(sommets.size()); // half-edge h: edge h/2, reversed when odd
    // angle[h] is the direction in which half-edge h leaves its origin.
    std::vector<double> angle(2 * nA);
    std::vector<int> degre(sommets.size(), 0);
    for (std::size_t i = 0; i < nA; ++i) {
        const Trait t = trait(aretes[i]);
        angle[2 * i] = angleDepart(t);
        angle[2 * i + 1] = angleArrivee(t);
        ++degre[static_cast<std::size_t>(aretes[i].a)], ++degre[static_cast<std::size_t>(aretes[i].b)];
    }
    // Half-edge h starts at a for even h and at b for odd h.
    auto origine = [&](std::size_t h) { return h % 2 ? aretes[h / 2].b : aretes[h / 2].a; };
    // Branches first: an edge with a free end closes nothing.
    std::vector<bool> branche(nA, false);
    {
        std::vector<std::vector<std::size_t>> incid(sommets.size());
        for (std::size_t i = 0; i < nA; ++i)
            incid[static_cast<std::size_t>(aretes[i].a)].push_back(i),
                incid[static_cast<std::size_t>(aretes[i].b)].push_back(i);
        std::vector<int> pile;
        for (std::size_t v = 0; v < sommets.size(); ++v)
            if (degre[v] == 1) pile.push_back(static_cast<int>(v));
        // Peels like leaves: each degree-1 vertex gives up its edge, which lowers the far end's
        // degree, and a far end left with one edge is peeled in turn. Example: a square with a
        // two-segment tail loses both tail edges and keeps its four sides.
        while (!pile.empty()) {
            const auto v = static_cast<std::size_t>(pile.back());
            pile.pop_back();
            for (std::size_t i : incid[v]) {
                if (branche[i]) continue;
                branche[i] = true;
                const auto w = static_cast<std::size_t>(aretes[i].a == static_cast<int>(v) ? aretes[i].b : aretes[i].a);
                --degre[v];
                if (--degre[w] == 1) pile.push_back(static_cast<int>(w));
            }
        }
    }
    // Only edges left after the peeling get half-edges, so every vertex a walk reaches has at
    // least two.
    for (std::size_t h = 0; h < 2 * nA; ++h)
        if (!branche[h / 2]) autour[static_cast<std::size_t>(origine(h))].push_back(h);
    std::vector<std::size_t> rang(2 * nA, 0);
    for (auto &v : autour) {
        std::sort(v.begin(), v.end(), [&](std::size_t x, std::size_t y) {
            // Angles are brought into [−π, π] before comparing. Equal angles fall back to the
            // half-edge number, so the order is the same on every run.
            const double ax = std::remainder(angle[x], 2 * kPi), ay = std::remainder(angle[y], 2 * kPi);
            return ax != ay ? ax < ay : x < y;
        });
        // rang[h] is h's position in its vertex's counter-clockwise list.
        for (std::size_t k = 0; k < v.size(); ++k)
            rang[v[k]] = k;
    }
    // ---- regions: from each half-edge, turn as far clockwise as possible at each vertex
    std::vector<Chaine> r;
    std::vector<bool> vu(2 * nA, false), dansUnContour(nA, false);
    // A walk that runs along an edge both ways (a stroke joining two outlines)
    // is the outlines on either side of it: cut there, the edge itself closes nothing.
    std::vector<std::vector<std::size_t>> marches;
    std::function<void(std::vector<std::size_t>)> separe = [&](std::vector<std::size_t> m) {
        const std::size_t n = m.size();
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j)
                if (m[j] == (m[i] ^ 1u)) {
                    // The half-edges strictly between the two runs form one walk, and those after
                    // the second run followed by those before the first form the other; both runs
                    // are dropped. Example: [a1,a2,E,b1,b2,E′,a3] gives [b1,b2] and [a3,a1,a2].
                    std::vector<std::size_t> dedans(m.begin() + static_cast<long>(i) + 1,
                                                    m.begin() + static_cast<long>(j));
                    std::vector<std::size_t> dehors(m.begin() + static_cast<long>(j) + 1, m.end());
                    dehors.insert(dehors.end(), m.begin(), m.begin() + static_cast<long>(i));
                    if (!dedans.empty()) separe(std::move(dedans));
                    if (!dehors.empty()) separe(std::move(dehors));
                    return;
                }
        marches.push_back(std::move(m));
    };
    for (std::size_t h0 = 0; h0 < 2 * nA; ++h0) {
        if (vu[h0] || branche[h0 / 2]) continue;
        std::vector<std::size_t> faite;
        std::size_t h = h0;
        while (!vu[h]) {
            vu[h] = true;
            faite.push_back(h);
            const Arete &e = aretes[h / 2];
            const auto v = static_cast<std::size_t>(h % 2 ? e.a : e.b);
            const auto &liste = autour[v];
            // Arriving at v along h, the twin h^1 points back; the half-edge just before it in
            // counter-clockwise order is the first turn met clockwise. This keeps the region on
            // the left, so an enclosed region is walked counter-clockwise and the outside of a
            // group clockwise.
            h = liste[(rang[h ^ 1u] + liste.size() - 1) % liste.size()];
        }
        // Only a walk that comes back to its first half-edge is kept, split at any edge it runs
        // both ways.
        if (h == h0) separe(std::move(faite));
    }
    for (const std::vector<std::size_t> &m : marches) {
        // A walk of fewer than two half-edges encloses nothing.
        if (m.size() < 2) continue;
        Chaine c;
        for (std::size_t k : m) {
            const Arete &e = aretes[k / 2];
            const bool inverse = k % 2;
            c.p.push_back(sommets[static_cast<std::size_t>(inverse ? e.b : e.a)]);
            // A half-edge read backwards runs its arc backwards, so its bulge is negated.
            c.bombes.push_back(inverse ? -e.bombe : e.bombe);
        }
        c.fermee = true;
        // The outside of a group of regions turns the other way; a sliver between
        // two strokes drawn almost over each other is no part.
        if (aire(c) < AireMinimale) continue;
        for (std::size_t k : m)
            dansUnContour[k / 2] = true;
        r.push_back(std::move(c));
    }
    // ---- what is left, end to end
    std::vector<std::vector<std::pair<std::size_t, bool>>> libres(sommets.size());
    // Set true for edges already in an outline, so only the others are chained.
    std::vector<bool> pris(nA, true);
    for (std::size_t i = 0; i < nA; ++i)
        if (!dansUnContour[i]) {
            pris[i] = false;
            libres[static_cast<std::size_t>(aretes[i].a)].push_back({i, false});
            libres[static_cast<std::size_t>(aretes[i].b)].push_back({i, true});
        }
    // The next free edge from vertex v: its far vertex and bulge as run from v.
    auto suivant = [&](int v, int &w, double &b) -> bool {
        // The first free edge listed at v is taken, in edge order. Where three or more free edges
        // meet, the chain goes on along one, and each of the others starts a chain of its own.
        for (const auto &[i, inverse] : libres[static_cast<std::size_t>(v)]) {
            if (pris[i]) continue;
            pris[i] = true;
            w = inverse ? aretes[i].a : aretes[i].b;
            b = inverse ? -aretes[i].bombe : aretes[i].bombe;
            return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < nA; ++i) {
        if (pris[i]) continue;
        pris[i] = true;
        // A chain grows from edge i forwards from its b end, then backwards from its a end, until
        // no free edge is left at either.
        std::vector<int> apres{aretes[i].a, aretes[i].b}, avant;
        std::vector<double> bApres{aretes[i].bombe}, bAvant;
        int w = 0;
        double b = 0;
        while (suivant(apres.back(), w, b))
            apres.push_back(w), bApres.push_back(b);
        while (suivant(avant.empty() ? apres.front() : avant.back(), w, b))
            avant.push_back(w), bAvant.push_back(-b);
        Chaine c;
        // The backward part comes first, reversed, then the forward part; there is one bulge per
        // vertex, and the final 0 closes the open end.
        for (std::size_t k = avant.size(); k-- > 0;)
            c.p.push_back(sommets[static_cast<std::size_t>(avant[k])]), c.bombes.push_back(bAvant[k]);
        for (int v : apres)
            c.p.push_back(sommets[static_cast<std::size_t>(v)]);
        c.bombes.insert(c.bombes.end(), bApres.begin(), bApres.end());
        c.bombes.push_back(0);
        // A chain whose ends meet within Tol closes. Its repeated last vertex and the trailing 0
        // are dropped, so the last bulge becomes that of the closing edge.
        if (c.p.size() >= 3 && distance(c.p.front(), c.p.back()) <= Tol) {
            c.p.pop_back();
            c.bombes.pop_back();
            c.fermee = true;
            if (aire(c) < 0) {
                // Counter-clockwise like the regions.
                Chaine d;
                const std::size_t n = c.p.size();
                for (std::size_t k = 0; k < n; ++k) {
                    // p[0] stays first and the rest is taken backwards. The edge from d.p[k] to
                    // d.p[k+1] is c's edge from n−k−1 to n−k run backwards, hence the negated
                    // bulge. Example with n = 3: points p0, p2, p1 and bulges −b2, −b1, −b0.
                    d.p.push_back(c.p[(n - k) % n]);
                    d.bombes.push_back(-c.bombes[(2 * n - k - 1) % n]);
                }
                d.fermee = true;
                c = std::move(d);
            }
        }
        r.push_back(std::move(c));
    }
    return r;
}


// Whether a line, box or arc leaves anything to draw.
bool visible(const TracePlan &t) {
    // A box counts when its diagonal passes Tol, even if one side is flat. An arc needs both radii
    // x2 and y2 over Tol and a sweep over 1e-9 radians. Any other kind always counts.
    switch (t.genre) {
    case TracePlan::Ligne:
        return std::hypot(t.x2 - t.x1, t.y2 - t.y1) > Tol;
    case TracePlan::Rectangle:
        return std::hypot(t.x2 - t.x1, t.y2 - t.y1) > Tol;
    case TracePlan::Arc:
        return t.x2 > Tol && t.y2 > Tol && t.etendue > 1e-9;
    default:
        return true;
    }
}

bool entier(const TracePlan &t) {
    // A sweep within 1e-12 of a full turn is a whole circle or ellipse.
    return t.genre == TracePlan::Arc && t.etendue >= 2 * kPi - 1e-12;
}

// The edges of a line, a box or a piece of arc, in DXF millimetres: a circle's
// arc as bulges (no more than a quarter turn each), an ellipse's as short chords,
// so that each joins the lines it continues. Whole circles and ellipses have no
// edges: they are written whole.
void aretesDe(const TracePlan &t, std::vector<Trait> &v) {
    if (t.genre == TracePlan::Ligne) {
        v.push_back({{t.x1, Y(t.y1)}, {t.x2, Y(t.y2)}});
    } else if (t.genre == TracePlan::Rectangle) {
        const P2 c[4] = {{t.x1, Y(t.y1)}, {t.x2, Y(t.y1)}, {t.x2, Y(t.y2)}, {t.x1, Y(t.y2)}};
        // Sides shorter than Tol are left out, so a flat box gives only its two long sides.
        for (int k = 0; k < 4; ++k)
            if (distance(c[k], c[(k + 1) % 4]) > Tol) v.push_back({c[k], c[(k + 1) % 4]});
    } else if (t.genre == TracePlan::Arc && !entier(t)) {
        // Radii equal to within a relative 1e-9 make a circle, drawn with bulges; anything else is
        // an ellipse, drawn with chords.
        const bool cercle = std::fabs(t.x2 - t.y2) <= 1e-9 * std::max(1.0, t.x2);
        const double cx = t.x1, cy = Y(t.y1);
        auto en = [&](double u) { return P2{cx + t.x2 * std::cos(u), cy + t.y2 * std::sin(u)}; };
        // A circle takes one bulge per started quarter turn; the −1e-9 keeps an exact half turn at
        // 2 steps rather than 3. An ellipse takes 128 chords per full turn, at least 4. Example: a
        // circle sweep of π gives 2 edges of bulge tan(π/8) ≈ 0.414, and an ellipse sweep of π
        // gives 64 chords.
        const int pas = cercle ? static_cast<int>(std::ceil(t.etendue / (kPi / 2) - 1e-9))
                               : std::max(4, static_cast<int>(std::ceil(t.etendue / (2 * kPi) * 128)));
        const double du = t.etendue / pas;
        for (int k = 0; k < pas; ++k)
            v.push_back({en(t.debut + k * du), en(t.debut + (k + 1) * du), cercle ? std::tan(du / 4) : 0.0});
    }
}

// The extent of a closed chain, its arcs sampled.
Emprise etendue(const Chaine &c) {
    // Each vertex is added, and each arc adds 63 evenly spaced points inside its sweep, so an arc
    // bulging past the vertices widens the box.
    Emprise e;
    const std::size_t n = c.p.size();
    for (std::size_t k = 0; k < n; ++k) {
        const P2 a = c.p[k], b = c.p[(k + 1) % n];
        e.ajoute(a.x, a.y);
        if (c.bombes[k] == 0) continue;
        const double th = 4 * std::atan(c.bombes[k]), corde = distance(a, b);
        // θ is the arc's signed angle and r its radius, signed like θ. d is the distance from the
        // chord's midpoint to the centre, which lies along the chord's left normal. Example: from
        // (1,0) to (−1,0) with bulge 1, θ = π, r = 1 and d = 0, so the centre is (0,0).
        const double r = corde / (2 * std::sin(th / 2)), d = r * std::cos(th / 2);
        const double cx = (a.x + b.x) / 2 - d * (b.y - a.y) / corde, cy = (a.y + b.y) / 2 + d * (b.x - a.x) / corde;
        const double a0 = std::atan2(a.y - cy, a.x - cx);
        for (int i = 1; i < 64; ++i)
            e.ajoute(cx + std::fabs(r) * std::cos(a0 + th * i / 64), cy + std::fabs(r) * std::sin(a0 + th * i / 64));
    }
    return e;
}

} // namespace

// Keeps only strokes that can be cut. Paint, guides, dimensions, frames, texts, points and strokes
// with nothing to draw are skipped. Whole circles and ellipses become pieces at once; every other
// stroke adds edges to its layer. Each closed outline that contours finds becomes a piece with its
// sampled box, signed area and bulged vertices.
std::vector<PiecePlan> piecesPlan(const PlanSurface &plan, const CalquePlan &calque) {
    std::map<std::string, std::vector<Trait>> traits;
    std::vector<PiecePlan> r;
    for (const TracePlan &t : plan.traces()) {
        if (t.peinture() || t.construction() || t.element == ElementCote || t.element == ElementCadre ||
            t.genre == TracePlan::Texte || t.genre == TracePlan::Point || !visible(t))
            continue;
        // Without a layer function, every stroke falls in layer "0"; the name is not passed
        // through nomCalque here.
        const std::string n = calque ? calque(t.element) : std::string("0");
        if (entier(t)) {
            PiecePlan p;
            p.calque = n;
            p.ellipse = true;
            p.cx = t.x1, p.cy = Y(t.y1), p.rx = t.x2, p.ry = t.y2;
            p.xmin = p.cx - p.rx, p.xmax = p.cx + p.rx, p.ymin = p.cy - p.ry, p.ymax = p.cy + p.ry;
            // The box comes straight from the radii, and the area is πab.
            p.aire = kPi * p.rx * p.ry;
            r.push_back(std::move(p));
            continue;
        }
        aretesDe(t, traits[n]);
    }
    for (const auto &[n, v] : traits)
        for (Chaine &c : contours(v)) {
            // Open chains are no pieces.
            if (!c.fermee) continue;
            PiecePlan p;
            p.calque = n;
            const Emprise e = etendue(c);
            p.xmin = e.xmin, p.xmax = e.xmax, p.ymin = e.ymin, p.ymax = e.ymax;
            p.aire = aire(c);
            for (std::size_t k = 0; k < c.p.size(); ++k)
                p.sommets.push_back({c.p[k].x, c.p[k].y, c.bombes[k]});
            r.push_back(std::move(p));
        }
    return r;
}

namespace {
} // namespace

// Builds the file in section order: HEADER, CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS. The first
// loop sorts the strokes into layers and measures the extent; the entities are then written into
// their own buffer first, since $HANDSEED must follow their last handle.
std::string texteDxf(const PlanSurface &plan, const CalquePlan &calque) {
    // ---- sorting: each stroke's layer and linetype
    auto nomDe = [&](const TracePlan &t) -> std::string {
        if (t.genre == TracePlan::Texte) return "Textes";
        if (t.element == ElementCote) return "Cotes";
        if (t.element == ElementCadre) return "Cadre";
        if (t.construction()) return "Construction";
        return nomCalque(calque ? calque(t.element) : std::string("0"));
    };
    // Only dash-dot strokes carry their own linetype. The others take their layer's, which is how
    // the guides become dashed.
    auto typeDe = [](const TracePlan &t) -> std::string {
        if (t.style == StyleTrait::TiretPoint) return "DASHDOT";
        return "BYLAYER";
    };
    std::vector<std::pair<std::string, int>> calques; // in order of first use, with a colour
    std::map<std::string, bool> vus;
    // A layer takes the colour of the first stroke that uses it.
    auto note = [&](const std::string &n, Couleur c) {
        if (!vus[n]) calques.push_back({n, indexCouleur(c)}), vus[n] = true;
    };
    std::map<CleTrait, std::vector<Trait>> traits;
    Emprise e;
    for (const TracePlan &t : plan.traces()) {
        if (t.peinture()) continue;
        const std::string n = nomDe(t);
        // Lines, boxes and arcs become edges grouped by layer and linetype. Texts and points only
        // claim their layer here.
        if (t.genre == TracePlan::Ligne || t.genre == TracePlan::Rectangle || t.genre == TracePlan::Arc) {
            if (!visible(t)) continue;
            note(n, t.couleur);
            aretesDe(t, traits[{n, typeDe(t)}]);
        } else {
            note(n, t.couleur);
        }
        // Every stroke's first point counts. Lines and boxes add their second corner, texts an
        // estimated box, and arcs the full box of their ellipse even when only a piece is drawn.
        e.ajoute(t.x1, Y(t.y1));
        if (t.genre == TracePlan::Ligne || t.genre == TracePlan::Rectangle) e.ajoute(t.x2, Y(t.y2));
        if (t.genre == TracePlan::Texte) {
            // A generous width (a capital W is near one height wide) and the
            // descenders under the base line: no viewer cuts a label off.
            std::size_t car = 0;
            // Bytes that are not UTF-8 continuation bytes (10xxxxxx) count as characters: "Été" is
            // 5 bytes and 3 characters. Three characters at height 5 reach 15 mm right of x1.
            for (unsigned char ch : t.texte)
                car += (ch & 0xC0) != 0x80;
            // base is the text's base line in DXF y. The box runs 0.4 of the height below it and
            // one height above it.
            const double base = Y(t.y1 + 0.8 * t.hauteurTexte);
            e.ajoute(t.x1 + t.hauteurTexte * static_cast<double>(car), base - 0.4 * t.hauteurTexte);
            e.ajoute(t.x1, base + t.hauteurTexte);
        }
        if (t.genre == TracePlan::Arc) {
            e.ajoute(t.x1 - t.x2, Y(t.y1) - t.y2);
            e.ajoute(t.x1 + t.x2, Y(t.y1) + t.y2);
        }
    }
    // The Construction layer is always written, even when no guide uses it.
    if (!vus["Construction"]) note("Construction", 0);

    Sortie o;
    // Layers take the first free handles ("0" first), entities the next ones.
    const unsigned hCalque0 = PremierHandle;
    // Layer "0" takes PremierHandle and the noted layers the next ones, so entities start after
    // them. Example: with three noted layers, the layers take 30 to 33 and the first entity 34.
    unsigned prochain = PremierHandle + static_cast<unsigned>(calques.size()) + 1;
    // ---- entities first: the handle seed of the header follows them
    Sortie ent;
    // Every entity is owned by the model space record and placed on its layer. Code 6 is written
    // only when the linetype differs from the layer's.
    auto debutEntite = [&](const char *type, const std::string &nom, const std::string &typeLigne) {
        ent.code(0, type);
        ent.handle(5, prochain++);
        ent.handle(330, H_BrModel);
        ent.code(100, "AcDbEntity");
        ent.code(8, nom);
        if (typeLigne != "BYLAYER") ent.code(6, typeLigne);
    };
    // contours runs again per layer and linetype, and here open chains are written too.
    for (auto &[cle, v] : traits)
        for (const Chaine &c : contours(v)) {
            // A lone straight edge becomes a LINE; anything else, arcs included, becomes a
            // lightweight polyline.
            if (c.p.size() == 2 && !c.fermee && c.bombes[0] == 0) {
                debutEntite("LINE", cle.calque, cle.typeLigne);
                ent.code(100, "AcDbLine");
                ent.reel(10, c.p[0].x), ent.reel(20, c.p[0].y), ent.reel(30, 0);
                ent.reel(11, c.p[1].x), ent.reel(21, c.p[1].y), ent.reel(31, 0);
                continue;
            }
            debutEntite("LWPOLYLINE", cle.calque, cle.typeLigne);
            ent.code(100, "AcDbPolyline");
            ent.code(90, static_cast<int>(c.p.size()));
            // 70 is 1 for a closed outline, and 43 is a constant width of 0.
            ent.code(70, c.fermee ? 1 : 0);
            ent.reel(43, 0);
            for (std::size_t k = 0; k < c.p.size(); ++k) {
                ent.reel(10, c.p[k].x), ent.reel(20, c.p[k].y);
                // 42 is written only on vertices whose edge is an arc.
                if (c.bombes[k] != 0) ent.reel(42, c.bombes[k]);
            }
        }
    for (const TracePlan &t : plan.traces()) {
        if (t.peinture()) continue;
        const std::string n = nomDe(t), lt = typeDe(t);
        if (t.genre == TracePlan::Arc) {
            // Pieces of arcs are written with the outline they belong to.
            if (!visible(t) || !entier(t)) continue;
            const double cx = t.x1, cy = Y(t.y1);
            // The same circle test as in aretesDe.
            if (std::fabs(t.x2 - t.y2) <= 1e-9 * std::max(1.0, t.x2)) {
                debutEntite("CIRCLE", n, lt);
                ent.code(100, "AcDbCircle");
                ent.reel(10, cx), ent.reel(20, cy), ent.reel(30, 0), ent.reel(40, t.x2);
                continue;
            }
            // An ellipse: its major axis across or down.
            const bool travers = t.x2 >= t.y2;
            const double ratio = travers ? t.y2 / t.x2 : t.x2 / t.y2;
            debutEntite("ELLIPSE", n, lt);
            ent.code(100, "AcDbEllipse");
            ent.reel(10, cx), ent.reel(20, cy), ent.reel(30, 0);
            ent.reel(11, travers ? t.x2 : 0), ent.reel(21, travers ? 0 : t.y2), ent.reel(31, 0);
            ent.reel(210, 0), ent.reel(220, 0), ent.reel(230, 1);
            ent.reel(40, ratio), ent.reel(41, 0), ent.reel(42, 2 * kPi);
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
            // The text goes out in Windows-1252, like the layer names.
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
    // An empty drawing writes extents of zero.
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
    // The next free handle, after those of every entity.
    o.handle(5, prochain);
    o.code(0, "ENDSEC");
    o.code(0, "SECTION");
    o.code(2, "CLASSES");
    o.code(0, "ENDSEC");

    // ---- tables
    o.code(0, "SECTION");
    o.code(2, "TABLES");
    // A table header: its handle, owner 0, and in code 70 the number of records that follow.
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
    // The active view centres on the drawing's extent. Its height is 1.1 times the drawing's, at
    // least 10, and its aspect is width over height kept between 0.2 and 5. Example: 200 by 100
    // gives height 110 and aspect 2; an empty drawing gives 100 and 1.5.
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
    // A pattern alternates positive dashes and negative gaps, 0 being a dot. Code 40 is their
    // total length: 7.5 for DASHED and 10 for DASHDOT.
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

    // The count is layer "0" plus every noted layer.
    table("LAYER", H_TableLayer, static_cast<int>(calques.size()) + 1);
    unsigned hCalque = hCalque0;
    auto calqueTable = [&](const std::string &nom, int aci, const char *lt) {
        // Each record takes the next handle from PremierHandle on, in the order the handles were
        // reserved before the entities.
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
    // This record gives its handle with code 105 rather than 5.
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
    // Each space's record points to its layout with 340, and the layout points back with 330.
    o.handle(340, H_LayoutModel);
    entree("BLOCK_RECORD", H_BrPaper, H_TableBlockRecord, "AcDbBlockTableRecord");
    o.code(2, "*Paper_Space");
    o.handle(340, H_LayoutPaper);
    o.code(0, "ENDTAB");
    o.code(0, "ENDSEC");

    // ---- blocks
    o.code(0, "SECTION");
    o.code(2, "BLOCKS");
    // Both space blocks are empty BLOCK and ENDBLK pairs; the paper one is marked with 67.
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
    // The entity text built before the header goes in unchanged.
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
    // The root dictionary, owned by 0, names the group and layout dictionaries. The layout
    // dictionary names both layouts by their handles.
    dictionnaire(H_Racine, 0, {{"ACAD_GROUP", H_DictGroupes}, {"ACAD_LAYOUT", H_DictMiseEnPage}});
    dictionnaire(H_DictGroupes, H_Racine, {});
    dictionnaire(H_DictMiseEnPage, H_Racine, {{"Layout1", H_LayoutPaper}, {"Model", H_LayoutModel}});
    for (int papier = 0; papier < 2; ++papier) {
        o.code(0, "LAYOUT");
        o.handle(5, papier ? H_LayoutPaper : H_LayoutModel);
        o.handle(330, H_DictMiseEnPage);
        o.code(100, "AcDbPlotSettings");
        o.code(1, "");
        // Both layouts name an A4 sheet, with 210 and 297 given in codes 44 and 45.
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
