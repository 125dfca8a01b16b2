/*
 * Keeps the display language in a function-local static and translates the texts the Qt-free code
 * composes. Setting English also installs traduitPourLeCodeSansQt as that code's translator, so
 * both sides go through traduitTexte. traduitTexte tries an exact translation first, then a model
 * with the numbers replaced by markers, and otherwise returns the French text.
 */
#include "platform/traduction_qt.h"
#include "state/textes.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace {
std::string &langue() {
    static std::string l = "fr";
    return l;
}

std::string traduitPourLeCodeSansQt(const std::string &francais) {
    return traduitTexte(francais).toStdString();
}
} // namespace

std::string langueAffichee() {
    return langue();
}
void setLangueAffichee(const std::string &code) {
    // Any code other than "en" becomes "fr".
    langue() = code == "en" ? code : "fr";
    // The messages and tables the Qt-free code composes follow the same language.
    const bool anglais = langue() == "en";
    installeTraducteur(anglais ? &traduitPourLeCodeSansQt : nullptr, anglais);
}

QString traduitTexte(const std::string &francais) {
    const QString fr = QString::fromUtf8(francais.c_str());
    // Empty text and French return at once, without querying the translator.
    if (francais.empty() || langueAffichee() == "fr") return fr;
    const QString exact = QCoreApplication::translate("Zelmaro", francais.c_str());
    if (exact != fr) return exact;
    // A read-out: the numbers become %1, %2... to find the text's model, and go
    // back as they were written (the program's own number format).
    static const QRegularExpression nombre(QStringLiteral("-?[0-9]+(?:[.,][0-9]+)?"));
    QStringList nombres;
    QString modele;
    qsizetype fin = 0;
    // "Crosse 7 points" gives the model "Crosse %1 points" with nombres = {"7"}, and "-2,5" is
    // captured as a single number.
    for (auto it = nombre.globalMatch(fr); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        modele +=
            fr.mid(fin, m.capturedStart() - fin) + QLatin1Char('%') + QString::number(nombres.size() + 1);
        nombres << m.captured();
        fin = m.capturedEnd();
    }
    // More than nine numbers would give %10, which the single-digit marker pattern below would
    // read as %1 followed by 0.
    if (nombres.isEmpty() || nombres.size() > 9) return fr;
    modele += fr.mid(fin);
    const QByteArray source = modele.toUtf8();
    const QString traduction = QCoreApplication::translate("Zelmaro", source.constData());
    // A model that comes back unchanged has no translation.
    if (traduction == modele) return fr;
    QString r;
    static const QRegularExpression marque(QStringLiteral("%([1-9])"));
    fin = 0;
    for (auto it = marque.globalMatch(traduction); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int k = m.captured(1).toInt();
        r += traduction.mid(fin, m.capturedStart() - fin) +
             (k <= nombres.size() ? nombres[k - 1] : m.captured());
        fin = m.capturedEnd();
    }
    return r + traduction.mid(fin);
}
