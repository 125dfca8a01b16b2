/*
 * Builds the Cadre_Ctrl strip: six tool buttons, each running one point command when clicked.
 * Object names, translated texts and tooltips come from one table.
 */
#include "views/ctrl_strip_widget.h"
#include "platform/traduction_qt.h"
#include "views/point_commands.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <functional>

BandeCtrl::BandeCtrl(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Cadre_Ctrl"));
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    struct B {
        const char *nom;
        const char *texte;
        const char *aide;
        std::function<bool()> action;
    };
    const B boutons[] = {
        {"Cde_Pointplus", "+", "Ajouter un point", Cde_Pointplus},
        {"CDE_PointMoins", "-", "Supprimer le point courant", CDE_PointMoins},
        {"Cde_AlignH", "\xE2\x80\x94", "Alignement horizontal", Cde_AlignH},
        {"CDE_AlignV", "|", "Alignement vertical", CDE_AlignV},
        {"Cde_AlignPt", "/", "Aligne sur les points de passage", Cde_AlignPt},
        {"Cde_AlignCTRL", "\xE2\x80\xA2", "Aligne les contr\xC3\xB4les", Cde_AlignCTRL},
    };
    for (const B &b : boutons) {
        auto *tb = new QToolButton(this);
        tb->setObjectName(QString::fromLatin1(b.nom));
        tb->setText(traduitTexte(b.texte));
        tb->setToolTip(traduitTexte(b.aide));
        tb->setAccessibleName(traduitTexte(b.aide));
        tb->setMinimumWidth(26);
        // The table is local to the constructor, so the action is copied into the slot to outlive
        // it.
        const auto action = b.action;
        connect(tb, &QToolButton::clicked, this, [action] {
            try {
                // The command's bool result is ignored, and any exception is swallowed so a click
                // cannot escape the event loop.
                action();
            } catch (...) {
            }
        });
        lay->addWidget(tb);
    }
    // The stretch keeps the buttons packed at the left.
    lay->addStretch(1);
}

// Looks a button up by its object name, e.g. "Cde_AlignH". It is null when no child has that name.
QToolButton *BandeCtrl::bouton(const QString &nom) const { return findChild<QToolButton *>(nom); }

QWidget *creeBandeCtrl(QWidget *parent) { return new BandeCtrl(parent); }
