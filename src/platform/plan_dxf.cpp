// The DXF writer (dxflib), millimetre units, AutoCAD 2000 format.
#include "platform/plan_export.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

namespace {
constexpr double kPi = 3.14159265358979323846;

// UTF-8 to Windows-1252 for the Latin-1 letters a French name uses; others become '_'.
std::string versAnsi(const std::string &utf8) {
    std::string r;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = c;
        std::size_t n = 1;
        if (c >= 0xC0 && c < 0xE0 && i + 1 < utf8.size())
            cp = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3F), n = 2;
        else if (c >= 0xE0 && c < 0xF0)
            cp = '_', n = 3;
        else if (c >= 0xF0)
            cp = '_', n = 4;
        i += n;
        if (cp < 32 || cp > 255) cp = '_';
        r += static_cast<char>(cp);
    }
    return r;
}

// A layer name as DXF readers accept it: none of < > / \ " : ; ? * | = `.
std::string nomCalque(const std::string &utf8) {
    std::string r = versAnsi(utf8);
    for (char &c : r)
        if (std::string("<>/\\\":;?*|=`").find(c) != std::string::npos) c = '_';
    return r.empty() ? "0" : r;
}

// The nearest colour of AutoCAD's basic index.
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
} // namespace

bool ecritPlanDxf(const PlanSurface &plan, const std::string &chemin, const CalquePlan &calque,
                  std::string &erreur) {
    namespace fs = std::filesystem;
    const std::string temp = chemin + ".part";
    auto calqueDe = [&](Couleur c, StyleTrait s) {
        return nomCalque(calque ? calque(c, s) : std::string("0"));
    };

    // Layers in order of first use, each with the colour it first appears in.
    std::vector<std::pair<std::string, int>> calques;
    std::map<std::string, bool> vus;
    auto note = [&](Couleur c, StyleTrait s) {
        const std::string n = calqueDe(c, s);
        if (!vus[n]) calques.push_back({n, indexCouleur(c)}), vus[n] = true;
    };
    for (const TracePlan &t : plan.traces())
        note(t.couleur, t.style);

    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(temp.c_str(), DL_Codes::AC1015));
    if (!dw) {
        erreur = messageEcritureImpossible(chemin);
        return false;
    }
    dxf.writeHeader(*dw);
    dw->dxfString(9, "$INSUNITS");
    dw->dxfInt(70, 4); // millimetres
    dw->dxfString(9, "$MEASUREMENT");
    dw->dxfInt(70, 1); // metric
    dw->sectionEnd();

    dw->sectionTables();
    dxf.writeVPort(*dw);
    dw->tableLinetypes(3);
    dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw->tableEnd();
    dw->tableLayers(static_cast<int>(calques.size()) + 1);
    dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
    for (const auto &[nom, aci] : calques)
        if (nom != "0")
            dxf.writeLayer(*dw, DL_LayerData(nom, 0), DL_Attributes("", aci, 100, "CONTINUOUS", 1.0));
    dw->tableEnd();
    dw->tableStyle(1);
    dxf.writeStyle(*dw, DL_StyleData("standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw->tableEnd();
    dxf.writeView(*dw);
    dxf.writeUcs(*dw);
    dw->tableAppid(1);
    dxf.writeAppid(*dw, "ACAD");
    dw->tableEnd();
    dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(*dw);
    dw->tableEnd();
    dw->sectionEnd();

    dw->sectionBlocks();
    for (const char *b : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(*dw, DL_BlockData(b, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(*dw, b);
    }
    dw->sectionEnd();

    dw->sectionEntities();
    auto attributs = [&](Couleur c, StyleTrait s) {
        return DL_Attributes(calqueDe(c, s), indexCouleur(c), -1, "BYLAYER", 1.0);
    };
    for (const Polyligne &p : plan.polylignes()) {
        const DL_Attributes a = attributs(p.couleur, p.style);
        if (p.x.size() == 2 && !p.fermee) {
            dxf.writeLine(*dw, DL_LineData(p.x[0], Y(p.y[0]), 0, p.x[1], Y(p.y[1]), 0), a);
            continue;
        }
        dxf.writePolyline(*dw, DL_PolylineData(static_cast<int>(p.x.size()), 0, 0, p.fermee ? 1 : 0), a);
        for (std::size_t k = 0; k < p.x.size(); ++k)
            dxf.writeVertex(*dw, DL_VertexData(p.x[k], Y(p.y[k]), 0, 0));
        dxf.writePolylineEnd(*dw);
    }
    for (const TracePlan &t : plan.traces()) {
        const DL_Attributes a = attributs(t.couleur, t.style);
        if (t.genre == TracePlan::Arc) {
            const bool entier = t.etendue >= 2 * kPi - 1e-12;
            if (std::fabs(t.x2 - t.y2) <= 1e-9 * std::max(1.0, t.x2)) {
                // Angles turn counter-clockwise in DXF as on the drawing, y being flipped.
                if (entier)
                    dxf.writeCircle(*dw, DL_CircleData(t.x1, Y(t.y1), 0, t.x2), a);
                else
                    dxf.writeArc(*dw,
                                 DL_ArcData(t.x1, Y(t.y1), 0, t.x2, t.debut * 180 / kPi,
                                            (t.debut + t.etendue) * 180 / kPi),
                                 a);
                continue;
            }
            // An ellipse as a fine polyline: 2 degrees a step.
            const int n = std::max(2, static_cast<int>(std::ceil(t.etendue / (kPi / 90))));
            dxf.writePolyline(*dw, DL_PolylineData(entier ? n : n + 1, 0, 0, entier ? 1 : 0), a);
            for (int k = 0; k < (entier ? n : n + 1); ++k) {
                const double u = t.debut + t.etendue * k / n;
                dxf.writeVertex(*dw,
                                DL_VertexData(t.x1 + t.x2 * std::cos(u), Y(t.y1) + t.y2 * std::sin(u), 0, 0));
            }
            dxf.writePolylineEnd(*dw);
        } else if (t.genre == TracePlan::Point) {
            dxf.writePoint(*dw, DL_PointData(t.x1, Y(t.y1), 0), a);
        } else if (t.genre == TracePlan::Texte) {
            // The base line sits about 0.8 of the height under the top of the text.
            const double y = Y(t.y1 + 0.8 * t.hauteurTexte);
            dxf.writeText(*dw,
                          DL_TextData(t.x1, y, 0, t.x1, y, 0, t.hauteurTexte, 1, 0, 0, 0, versAnsi(t.texte),
                                      "standard", 0),
                          a);
        }
    }
    dw->sectionEnd();
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    const bool ok = !dw->openFailed();
    dw->close();
    dw.reset();
    std::error_code ec;
    if (ok) fs::rename(temp, chemin, ec);
    if (!ok || ec) {
        fs::remove(temp, ec);
        erreur = messageEcritureImpossible(chemin);
        return false;
    }
    return true;
}
