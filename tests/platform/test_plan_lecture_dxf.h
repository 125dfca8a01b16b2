/*
 * Reads DXF text back in two passes, both in the LectureDxf constructor: first into code/value
 * pairs, then once more over those pairs to gather entities, LAYER and LTYPE table entries and
 * header variables. EntiteDxf holds one entity's points, bulges and leftover codes; aretes, trace,
 * aire and longueur derive its edges, sampled outline, signed area and length from them. Boite
 * collects an extent, which etendue fills for each entity type, reading leftover codes through
 * reel.
 */
#pragma once
// A DXF read back group code by group code, for the plan tests: the entities of
// the ENTITIES section with their layer, linetype and points, the layers and
// linetypes of the TABLES section, and the header variables.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

struct PointDxf {
    double x = 0, y = 0;
};

struct EntiteDxf {
    std::string type, calque, typeLigne; // typeLigne empty: BYLAYER
    std::vector<PointDxf> points;        // LINE: two ends; LWPOLYLINE: vertices; ARC/CIRCLE/ELLIPSE: centre
    std::vector<double> bombes;          // LWPOLYLINE: the bulge of the edge leaving each vertex
    bool fermee = false;
    double rayon = 0;                      // ARC, CIRCLE
    std::multimap<int, std::string> codes; // everything else
    // Edges as drawn: a line, the sides of a polyline (with its closing side).
    std::vector<std::pair<PointDxf, PointDxf>> aretes() const {
        std::vector<std::pair<PointDxf, PointDxf>> r;
        // Other types have no edges, so longueur gives 0 for arcs, circles, ellipses and texts.
        if (type != "LINE" && type != "LWPOLYLINE") return r;
        for (std::size_t k = 0; k + 1 < points.size(); ++k)
            r.push_back({points[k], points[k + 1]});
        // A closed two-point polyline gets no closing side, which would only retrace its one edge
        // backwards.
        if (fermee && points.size() > 2) r.push_back({points.back(), points.front()});
        return r;
    }
    // The outline as drawn, arcs sampled: for its area and its extent.
    std::vector<PointDxf> trace(int parArc = 32) const {
        std::vector<PointDxf> r;
        const std::size_t n = points.size();
        for (std::size_t k = 0; k < n; ++k) {
            const PointDxf a = points[k];
            r.push_back(a);
            // An open outline stops at its last vertex; a closed one wraps to the first through
            // the modulo below.
            if (k + 1 == n && !fermee) break;
            const PointDxf b = points[(k + 1) % n];
            const double bo = k < bombes.size() ? bombes[k] : 0;
            if (bo == 0) continue;
            // Centre and angles of the arc from a to b.
            const double th = 4 * std::atan(bo), c = std::hypot(b.x - a.x, b.y - a.y);
            const double ray = c / (2 * std::sin(th / 2)), mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
            const double d = ray * std::cos(th / 2); // centre to the chord, signed
            // Unit normal to the left of a to b; a negative bulge makes ray and d negative, which
            // puts the centre on the right.
            const double ux = -(b.y - a.y) / c, uy = (b.x - a.x) / c;
            const double cx = mx + d * ux, cy = my + d * uy;
            const double a0 = std::atan2(a.y - cy, a.x - cx);
            // Only the parArc - 1 inner samples are added, since the arc's ends are the vertices
            // themselves.
            for (int i = 1; i < parArc; ++i) {
                const double t = a0 + th * i / parArc;
                r.push_back({cx + std::fabs(ray) * std::cos(t), cy + std::fabs(ray) * std::sin(t)});
            }
        }
        return r;
    }
    double aire() const {
        // Shoelace sum over the sampled outline, positive for a counterclockwise one; the modulo
        // closes even an open outline.
        const std::vector<PointDxf> p = trace(256);
        double s = 0;
        for (std::size_t k = 0; k < p.size(); ++k) {
            const PointDxf a = p[k], b = p[(k + 1) % p.size()];
            s += (a.x * b.y - b.x * a.y) / 2;
        }
        return s;
    }
    double longueur() const {
        double l = 0;
        for (const auto &[a, b] : aretes())
            l += std::hypot(a.x - b.x, a.y - b.y);
        return l;
    }
};

struct LectureDxf {
    std::vector<std::pair<int, std::string>> paires;
    std::vector<EntiteDxf> entites;
    std::map<std::string, std::string> calques; // layer name (as stored) -> its linetype
    std::set<std::string> typesLigne;
    std::map<std::string, std::string> entete; // "$ACADVER" -> first value
    bool valide = false;                       // pairs well formed, ends with EOF

    explicit LectureDxf(const std::string &texte) {
        std::istringstream in(texte);
        std::string c, v;
        // Lines are read in pairs, so a last unpaired line is dropped.
        while (std::getline(in, c) && std::getline(in, v)) {
            // Only the value loses a trailing CR; std::stoi stops reading the code at it anyway.
            if (!v.empty() && v.back() == '\r') v.pop_back();
            try {
                paires.push_back({std::stoi(c), v});
            } catch (...) {
                // A code that is not a number ends reading there, leaving valide false and no
                // entities, layers or header.
                return;
            }
        }
        valide = !paires.empty() && paires.back() == std::make_pair(0, std::string("EOF"));
        std::string section, table, variable;
        EntiteDxf *e = nullptr;
        std::string entree, nomEntree, ltEntree;
        // A table entry is only complete once the next code 0 arrives; entries other than LAYER
        // and LTYPE are dropped.
        auto finEntree = [&] {
            if (entree == "LAYER") calques[nomEntree] = ltEntree;
            if (entree == "LTYPE") typesLigne.insert(nomEntree);
            entree.clear();
        };
        for (std::size_t i = 0; i < paires.size(); ++i) {
            const auto &[code, val] = paires[i];
            if (code == 0) {
                finEntree();
                e = nullptr;
                // The section's name is the value of the pair right after SECTION.
                if (val == "SECTION" && i + 1 < paires.size())
                    section = paires[i + 1].second;
                else if (val == "ENDSEC")
                    section.clear();
                else if (section == "ENTITIES") {
                    entites.push_back({});
                    e = &entites.back();
                    e->type = val;
                } else if (section == "TABLES" && val != "TABLE" && val != "ENDTAB") {
                    entree = val, nomEntree.clear(), ltEntree.clear();
                }
                continue;
            }
            // Code 9 names a variable and only its first value is kept: for a point such as
            // $EXTMIN that is the x of code 10.
            if (section == "HEADER" && code == 9)
                variable = val;
            else if (section == "HEADER" && !variable.empty() && !entete.count(variable))
                entete[variable] = val;
            // Within a table entry, code 2 is its name and code 6 its linetype.
            if (!entree.empty()) {
                if (code == 2) nomEntree = val;
                if (code == 6) ltEntree = val;
            }
            if (!e) continue;
            // Values that are not numbers read as 0.
            const double d = std::atof(val.c_str());
            if (code == 8)
                e->calque = val;
            else if (code == 6)
                e->typeLigne = val;
            else if (code == 10) {
                // Each code 10 starts a new point with bulge 0; a later code 20 sets its y, and a
                // code 42 its bulge.
                e->points.push_back({d, 0});
                e->bombes.push_back(0);
            } else if (code == 42 && e->type == "LWPOLYLINE" && !e->bombes.empty())
                e->bombes.back() = d;
            else if (code == 20 && !e->points.empty())
                e->points.back().y = d;
            else if (code == 11 && e->type == "LINE")
                e->points.push_back({d, 0});
            else if (code == 21 && e->type == "LINE")
                e->points.back().y = d;
            else if (code == 70 && e->type == "LWPOLYLINE")
                e->fermee = (std::atoi(val.c_str()) & 1) != 0;
            else if (code == 40 && (e->type == "ARC" || e->type == "CIRCLE"))
                e->rayon = d;
            else
                e->codes.insert({code, val});
        }
        // Commits an entry left open when the pairs end without a further code 0.
        finEntree();
    }

    // The pointers stay valid only while this LectureDxf lives and entites is not changed.
    std::vector<const EntiteDxf *> sur(const std::string &calque) const {
        std::vector<const EntiteDxf *> r;
        for (const EntiteDxf &e : entites)
            if (e.calque == calque) r.push_back(&e);
        return r;
    }
};

struct Boite {
    // The bounds start inverted so the first point sets all four; a box that gets no point has a
    // negative width.
    double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
    void ajoute(double x, double y) {
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
    double largeur() const { return xmax - xmin; }
    double hauteur() const { return ymax - ymin; }
};

inline double reel(const EntiteDxf &e, int code) {
    const auto it = e.codes.find(code);
    // A missing code reads as 0.
    return it == e.codes.end() ? 0 : std::atof(it->second.c_str());
}

// Everything an entity covers: outlines traced, circles and ellipses whole,
// texts with a width of up to 0.9 of their height a character.
inline Boite etendue(const EntiteDxf &e) {
    Boite b;
    if (e.type == "LINE" || e.type == "LWPOLYLINE") {
        for (const PointDxf &p : e.trace(128))
            b.ajoute(p.x, p.y);
    } else if (e.type == "CIRCLE") {
        b.ajoute(e.points[0].x - e.rayon, e.points[0].y - e.rayon);
        b.ajoute(e.points[0].x + e.rayon, e.points[0].y + e.rayon);
    } else if (e.type == "ELLIPSE") {
        const double mx = reel(e, 11), my = reel(e, 21), r = reel(e, 40);
        const double a = std::hypot(mx, my);
        // Assumes an axis-aligned ellipse: the axis with a non-zero end component gets the major
        // radius. For mx = 0, my = 20, ratio 0.5: rx = 10, ry = 20.
        const double rx = std::fabs(mx) > 0 ? a : a * r, ry = std::fabs(my) > 0 ? a : a * r;
        b.ajoute(e.points[0].x - rx, e.points[0].y - ry);
        b.ajoute(e.points[0].x + rx, e.points[0].y + ry);
    } else if (e.type == "TEXT") {
        const double h = reel(e, 40);
        const auto t = e.codes.find(1);
        const double n = t == e.codes.end() ? 0 : static_cast<double>(t->second.size());
        // For h = 2 and "Note" (4 characters) the box runs from y - 0.7 to y + 2 and is 7.2 wide.
        b.ajoute(e.points[0].x, e.points[0].y - 0.35 * h); // descenders
        b.ajoute(e.points[0].x + 0.9 * h * n, e.points[0].y + h);
    } else if (!e.points.empty()) {
        b.ajoute(e.points[0].x, e.points[0].y);
    }
    return b;
}
