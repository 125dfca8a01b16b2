// Entering numbers in the axle grid of the "Axe-Roue" panel: the decimal comma
// is a separator on every entry path, and the floating edit box Text2 copies into
// its cell only what the user types there (Qt cuts a text the program sets to the
// box's six characters; writing that back would cut the cell).
#include "../axle/fixture_roue.h"

#include "axle/axle_panel.h"
#include "axle/wheel_axle.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

void touche(QWidget *w, int key, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &texte = {}) {
    QKeyEvent p(QEvent::KeyPress, key, m, texte);
    QApplication::sendEvent(w, &p);
    QKeyEvent r(QEvent::KeyRelease, key, m, texte);
    QApplication::sendEvent(w, &r);
}
void tape(QLineEdit *w, const QString &t) {
    for (QChar ch : t) touche(w, ch.unicode(), Qt::NoModifier, QString(ch));
}

class SaisieGrilleAxe : public ::testing::Test {
  protected:
    void SetUp() override {
        chargeVielleTest();
        setRapportRoue(nullptr); // a window of an earlier test may have left its caption hook
        panneau = std::make_unique<AxlePanel>();
        panneau->resize(600, 300);
        panneau->show();
    }
    void TearDown() override { panneau.reset(); }
    void choisit(int l, int c) { panneau->grille()->setCurrentCell(l, c); }
    QString cellule(int l, int c) { return panneau->grille()->item(l, c)->text(); }
    std::unique_ptr<AxlePanel> panneau;
};

} // namespace

TEST_F(SaisieGrilleAxe, ProgramSetTextsNeverCutTheCell) {
    struct Cas {
        const char *nom;
        std::string avant;                    // the cell's text, longer than the box holds
        std::function<void(AxlePanel &)> fait; // a path on which the program sets the box's text
        std::string apres;                    // the cell's text afterwards
    };
    const Cas cas[] = {
        {"the cell becomes current", "150.4375", [](AxlePanel &) {}, "150.4375"},
        {"the panel shows the design again", "150.4375", [](AxlePanel &p) { p.rafraichit(); }, "150.4375"},
        {"the fine adjuster", "150.4375", [](AxlePanel &p) { p.defRoue()->setValue(1); }, "150.5375"},
        {"a keypad digit", "150.437",
         [](AxlePanel &p) { touche(p.grille(), Qt::Key_5, Qt::KeypadModifier); }, "150.4375"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        choisit(1, 1);
        D.GrilleAxe[1][4] = c.avant;
        choisit(1, 4);
        c.fait(*panneau);
        EXPECT_EQ(D.GrilleAxe[1][4], c.apres);
        EXPECT_EQ(panneau->texte2()->text().toStdString(), c.apres.substr(0, 6)) << "the box shows what it can";
    }
}

TEST_F(SaisieGrilleAxe, TypedCommaReadsAsTheDecimalSeparator) {
    // Typed into the edit box.
    choisit(1, 4);
    panneau->texte2()->selectAll();
    tape(panneau->texte2(), QStringLiteral("150,5"));
    EXPECT_EQ(D.GrilleAxe[1][4], "150,5");
    EXPECT_EQ(cellule(1, 4), QStringLiteral("150,5"));
    ASSERT_EQ(panneau->calcule(), 0);
    EXPECT_DOUBLE_EQ(D.AxeRayon[4], 75.25);

    // The keypad's decimal key, whichever separator the keyboard layout gives it.
    for (int k : {Qt::Key_Comma, Qt::Key_Period}) {
        SCOPED_TRACE(k);
        choisit(2, 7);
        touche(panneau->grille(), Qt::Key_Delete);
        touche(panneau->grille(), Qt::Key_1, Qt::KeypadModifier);
        touche(panneau->grille(), k, Qt::KeypadModifier);
        touche(panneau->grille(), Qt::Key_5, Qt::KeypadModifier);
        touche(panneau->grille(), k, Qt::KeypadModifier); // a second separator is refused
        EXPECT_EQ(D.GrilleAxe[2][7], "1.5");
    }
    // The fine adjuster continues from a comma cell.
    choisit(1, 4);
    panneau->defRoue()->setValue(2);
    EXPECT_EQ(D.GrilleAxe[1][4], "150.7");
    EXPECT_DOUBLE_EQ(D.AxeRayon[4], 75.35);
}

// A cell holds only what an instrument file can hold: a value beyond it is
// refused as it is typed, with the range in a message, and the cell keeps its
// text (else every later save of the instrument would fail).
TEST_F(SaisieGrilleAxe, ValeurHorsLimitesRefuseeALaSaisie) {
    std::vector<std::string> messages;
    panneau->informe = [&](const std::string &m) { messages.push_back(m); };
    // Typed into the edit box: "1200" is taken, its next digit is not.
    choisit(1, 4);
    panneau->texte2()->selectAll();
    tape(panneau->texte2(), QStringLiteral("12000"));
    EXPECT_EQ(D.GrilleAxe[1][4], "1200");
    EXPECT_EQ(cellule(1, 4), QStringLiteral("1200"));
    EXPECT_EQ(panneau->texte2()->text(), QStringLiteral("1200"));
    ASSERT_EQ(messages.size(), 1u);
    for (const char *attendu : {"12000", "-10000", "10000", "Axe-Roue"})
        EXPECT_NE(messages[0].find(attendu), std::string::npos) << attendu << " in: " << messages[0];
    // Negative values have the same bound; the bound itself is taken.
    panneau->texte2()->selectAll();
    tape(panneau->texte2(), QStringLiteral("-10001"));
    EXPECT_EQ(D.GrilleAxe[1][4], "-1000");
    EXPECT_EQ(messages.size(), 2u);
    panneau->texte2()->selectAll();
    tape(panneau->texte2(), QStringLiteral("10000"));
    EXPECT_EQ(D.GrilleAxe[1][4], "10000");
    EXPECT_EQ(messages.size(), 2u);

    // Keypad digits on the grid.
    choisit(2, 7);
    touche(panneau->grille(), Qt::Key_Delete);
    for (int k : {Qt::Key_9, Qt::Key_9, Qt::Key_9, Qt::Key_9, Qt::Key_9})
        touche(panneau->grille(), k, Qt::KeypadModifier);
    EXPECT_EQ(D.GrilleAxe[2][7], "9999");
    EXPECT_EQ(cellule(2, 7), QStringLiteral("9999"));
    EXPECT_EQ(messages.size(), 3u);

    // The fine adjuster stops at the bound as well.
    D.GrilleAxe[2][7] = "9999.95";
    choisit(1, 1);
    choisit(2, 7);
    panneau->defRoue()->setValue(1);
    EXPECT_EQ(D.GrilleAxe[2][7], "9999.95");
    EXPECT_EQ(panneau->defRoue()->value(), 0);
    EXPECT_EQ(messages.size(), 4u);
    panneau->defRoue()->setValue(-1);
    EXPECT_EQ(D.GrilleAxe[2][7], "9999.85");
}
