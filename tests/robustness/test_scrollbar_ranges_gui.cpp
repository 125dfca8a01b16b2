// Every scroll bar of the window shows one design parameter with that parameter's
// own range: Qt's default 0..99 would cut most sliders short (a vibrating length
// of 700 half-millimetres could not be shown) and would refuse a width adjuster
// beyond 99.
#include "../app/app_fixture.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <map>
#include <optional>

namespace {

// A bar is named after its parameter, with or without the parentheses of an
// indexed one ("DefCoque(0)" or "DefCoque0").
std::optional<Param> paramNomme(const QString &nom) {
    for (int i = 0; i < ParamCount; ++i) {
        const QString n = QString::fromLatin1(paramInfo(paramAt(i)).name);
        if (nom == n || nom == QString(n).remove(QLatin1Char('(')).remove(QLatin1Char(')'))) return paramAt(i);
    }
    return std::nullopt;
}

bool dansUneZoneDefilante(const QWidget *w) {
    for (const QObject *o = w->parent(); o; o = o->parent())
        if (qobject_cast<const QAbstractScrollArea *>(o)) return true;
    return false;
}

// The parameter scroll bars of the window, by parameter; a bar that names no
// parameter is reported under `orphelines`.
std::multimap<Param, QScrollBar *> barres(QWidget *fenetre, QStringList &orphelines) {
    std::multimap<Param, QScrollBar *> r;
    for (QScrollBar *b : fenetre->findChildren<QScrollBar *>()) {
        // A parameter's bar may float over a table (the axle grid's fine adjuster);
        // any other bar inside a list or a table is that widget's own.
        if (auto p = paramNomme(b->objectName())) r.emplace(*p, b);
        else if (dansUneZoneDefilante(b)) continue;
        else orphelines << b->objectName() + QStringLiteral(" (") + b->parent()->objectName() + QStringLiteral(")");
    }
    return r;
}

void verifiePlages(const std::multimap<Param, QScrollBar *> &toutes) {
    for (const auto &[p, b] : toutes) {
        EXPECT_EQ(b->minimum(), paramMin(p)) << paramInfo(p).name;
        EXPECT_EQ(b->maximum(), paramMax(p)) << paramInfo(p).name;
        EXPECT_EQ(b->value(), val(p)) << paramInfo(p).name;
    }
}

} // namespace

TEST_F(AppTest, ChaqueBarreALaPlageDeSonParametre) {
    ASSERT_TRUE(demarre());
    QStringList orphelines;
    const auto toutes = barres(w.get(), orphelines);
    EXPECT_TRUE(orphelines.isEmpty()) << "scroll bars that show no parameter: "
                                      << orphelines.join(QStringLiteral(", ")).toStdString();
    // The panels built so far: hull, keybox sides, wheel and axle, keyboard, colours.
    for (Param p : {DefCoque(0), DefCoque(3), Param::DefLgrFlasque, Param::Def_SautEp, Param::DefPtCale,
                    Param::Def_Roue, Def_Axe(1), Def_Axe(2), Def_Axe(3), Param::DefC_LV, Param::DefC_Nom,
                    Param::DefC_BEZX2, Param::Def_Translat, Param::DefC_Larg, Param::DefC_IM, Param::D_Bleu})
        EXPECT_EQ(toutes.count(p), 1u) << paramInfo(p).name;
    verifiePlages(toutes);
    // The width adjuster has no set maximum: the largest 16-bit value.
    const auto larg = toutes.find(Param::DefC_Larg);
    ASSERT_NE(larg, toutes.end());
    EXPECT_EQ(larg->second->maximum(), 32767);
    larg->second->setValue(500);
    EXPECT_EQ(val(Param::DefC_Larg), 500) << "a value beyond 99 is taken";

    // Ranges that follow the design: the front block after point NbPts, the width
    // adjuster's minimum at -L / 5.
    setParamRange(Param::DefPtCale, 0, 3);
    ASSERT_TRUE(setParam(Param::DefC_L, 150));
    EXPECT_EQ(paramMin(Param::DefC_Larg), -30);
    verifiePlages(toutes);
}
