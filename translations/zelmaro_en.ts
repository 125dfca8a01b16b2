<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>BarresTensions</name>
    <message>
        <source>%1 : %2 kg</source>
        <translation>%1: %2 kg</translation>
    </message>
</context>
<context>
    <name>BullesCordes</name>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 : %2 mm, %3 kg (%4 N)</source>
        <translation>%1: %2 mm, %3 kg (%4 N)</translation>
    </message>
</context>
<context>
    <name>Dialogues</name>
    <message>
        <source>Récupérer</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>Ignorer</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Plus tard</source>
        <translation>Later</translation>
    </message>
</context>
<context>
    <name>Guide</name>
    <message>
        <source>Zelmaro — Guide de l&apos;utilisateur</source>
        <translation>Zelmaro — User guide</translation>
    </message>
    <message>
        <source>Chercher dans la page</source>
        <translation>Find in the page</translation>
    </message>
    <message>
        <source>P&amp;récédent</source>
        <translation>P&amp;revious</translation>
    </message>
    <message>
        <source>&amp;Suivant</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Chercher :</source>
        <translation>&amp;Find:</translation>
    </message>
    <message>
        <source>Introuvable dans ce chapitre</source>
        <translation>Not found in this chapter</translation>
    </message>
</context>
<context>
    <name>Langue</name>
    <message>
        <source>l&apos;option --langue attend fr ou en.</source>
        <translation>the --langue option expects fr or en.</translation>
    </message>
    <message>
        <source>La nouvelle langue s&apos;appliquera au prochain démarrage de Zelmaro.</source>
        <translation>The new language will apply the next time Zelmaro starts.</translation>
    </message>
    <message>
        <source>&amp;Langue</source>
        <translation>Lan&amp;guage</translation>
    </message>
</context>
<context>
    <name>LigneDeCommande</name>
    <message>
        <source>l&apos;option %1 est donnée plusieurs fois.</source>
        <translation>the option %1 is given more than once.</translation>
    </message>
    <message>
        <source>impossible d&apos;ouvrir %1, que nomme la conception %2 : </source>
        <translation>cannot open %1, named by the design %2: </translation>
    </message>
    <message>
        <source>Plan %1 écrit dans %2</source>
        <translation>Plan %1 written to %2</translation>
    </message>
    <message>
        <source>l&apos;option --export attend une vue et un fichier : zelmaro --export VUE FICHIER.svg|.pdf|.dxf</source>
        <translation>the --export option expects a view and a file: zelmaro --export VIEW FILE.svg|.pdf|.dxf</translation>
    </message>
    <message>
        <source>l&apos;option --design attend un fichier .zlm.</source>
        <translation>the --design option expects a .zlm file.</translation>
    </message>
    <message>
        <source>option inconnue %1. « zelmaro --help » liste les options.</source>
        <translation>unknown option %1. &quot;zelmaro --help&quot; lists the options.</translation>
    </message>
    <message>
        <source>vue inconnue %1 : choisir dessus, profil, arriere, 3d ou clavier.</source>
        <translation>unknown view %1: choose top, side, rear, 3d or keybox.</translation>
    </message>
    <message>
        <source>format inconnu pour %1 : le nom doit finir par .svg, .pdf ou .dxf.</source>
        <translation>unknown format for %1: the name must end in .svg, .pdf or .dxf.</translation>
    </message>
    <message>
        <source>aucun dossier de conceptions n&apos;est choisi ; indiquer la vielle avec --design CONCEPTION.zlm.</source>
        <translation>no design folder is chosen; name the hurdy-gurdy with --design DESIGN.zlm.</translation>
    </message>
    <message>
        <source>impossible d&apos;ouvrir la conception %1 : </source>
        <translation>cannot open the design %1: </translation>
    </message>
    <message>
        <source>les options --export et --tensions ne vont pas ensemble.</source>
        <translation>the --export and --tensions options do not go together.</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>zelmaro : </source>
        <translation>zelmaro: </translation>
    </message>
    <message>
        <source>l&apos;option --cible attend une tension en kg, de 0,5 à 50.</source>
        <translation>the --cible option expects a tension in kg, from 0.5 to 50.</translation>
    </message>
    <message>
        <source>l&apos;option --cible ne sert qu&apos;avec --tensions.</source>
        <translation>the --cible option is only used with --tensions.</translation>
    </message>
    <message>
        <source>le fichier des cordes %1 ne peut être lu (ligne %2).</source>
        <translation>the string file %1 cannot be read (line %2).</translation>
    </message>
    <message>
        <source>le fichier des cordes %1 ne peut être lu (%2).</source>
        <translation>the string file %1 cannot be read (%2).</translation>
    </message>
    <message>
        <source>l&apos;option --pieces attend un dossier.</source>
        <translation>the --pieces option expects a folder.</translation>
    </message>
    <message>
        <source>l&apos;option --pieces ne va pas avec --export ni --tensions.</source>
        <translation>the --pieces option goes with neither --export nor --tensions.</translation>
    </message>
    <message>
        <source>%1 pièces écrites dans %2</source>
        <translation>%1 parts written to %2</translation>
    </message>
    <message>
        <source>l&apos;option --temperament attend un fichier .scl.</source>
        <translation>the option --temperament expects a .scl file.</translation>
    </message>
    <message>
        <source>l&apos;option --clavier ne va pas avec --export, --pieces ni --tensions.</source>
        <translation>the option --clavier does not go with --export, --pieces or --tensions.</translation>
    </message>
    <message>
        <source>l&apos;option --design ne sert qu&apos;avec --export, --pieces, --tensions ou --clavier.</source>
        <translation>the option --design only serves with --export, --pieces, --tensions or --clavier.</translation>
    </message>
    <message>
        <source>l&apos;option --temperament ne sert qu&apos;avec --clavier.</source>
        <translation>the option --temperament only serves with --clavier.</translation>
    </message>
    <message>
        <source>le fichier Scala %1 ne peut être lu : %2.</source>
        <translation>the Scala file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>le fichier Scala %1 est refusé, ligne %2 : %3.</source>
        <translation>the Scala file %1 is refused, line %2: %3.</translation>
    </message>
    <message>
        <source>le fichier du tempérament %1 est refusé, ligne %2 : %3.</source>
        <translation>the temperament file %1 is refused, line %2: %3.</translation>
    </message>
    <message>
        <source>le fichier du tempérament %1 ne peut être lu : %2.</source>
        <translation>the temperament file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>Usage : zelmaro [--export VUE FICHIER | --pieces DOSSIER | --tensions [--cible KG] |
                 --clavier [--temperament FICHIER.scl]] [--design CONCEPTION.zlm]

Sans option, ouvre la fenêtre de conception.

  --export VUE FICHIER   écrit le plan à l&apos;échelle 1:1 d&apos;une vue, sans ouvrir de fenêtre.
                         VUE : dessus, profil, arriere, 3d ou clavier.
                         Le format suit l&apos;extension de FICHIER : .svg, .pdf (feuilles A4
                         ou Letter à assembler) ou .dxf (un calque par élément).
  --pieces DOSSIER       écrit chaque pièce des vues à l&apos;échelle 1:1 dans DOSSIER, un DXF et un SVG
                         par pièce, et leur liste dans pieces.csv.
  --design CONCEPTION.zlm  la vielle à dessiner, avec le clavier et les chevalets
                         qu&apos;elle nomme (dans le même dossier). Par défaut, la dernière
                         vielle ouverte dans la fenêtre.
  --tensions             écrit sur la sortie le tableau des tensions des cordes de la vielle
                         (CSV séparé par des points-virgules) et leur total.
  --cible KG             avec --tensions : les diamètres proposés pour que chaque corde
                         tire KG (de 0,5 à 50).
  --clavier              écrit sur la sortie le tableau des touches du clavier (CSV) : touche, note,
                         rapport à la corde à vide, position de la tangente en mm,
                         écart au tempérament égal en cents, décalage de la tangente en mm.
  --temperament FICHIER.scl  avec --clavier : le tempérament d&apos;un fichier Scala à la place
                         de celui de la conception.
  --langue fr|en         la langue de cette aide et des messages pour cette fois (sinon
                         celle choisie dans Préférences › Langue) ; seule, ouvre la
                         fenêtre dans cette langue et la retient.
  --help                 affiche cette aide.
</source>
        <translation>Usage: zelmaro [--export VIEW FILE | --pieces FOLDER | --tensions [--cible KG] |
                --clavier [--temperament FILE.scl]] [--design DESIGN.zlm]

Without an option, opens the design window.

  --export VIEW FILE     writes the 1:1 plan of a view, without opening a window.
                         VIEW: top, side, rear, 3d or keybox (the French names
                         dessus, profil, arriere and clavier work too).
                         The format follows the extension of FILE: .svg, .pdf (A4 or
                         Letter sheets to join) or .dxf (one layer per element).
  --pieces FOLDER        writes every part of the views at 1:1 into FOLDER, one DXF and
                         one SVG per part, and their list in pieces.csv.
  --design DESIGN.zlm    the hurdy-gurdy to draw, with the keybox and bridges it
                         names (in the same folder). By default, the last hurdy-gurdy
                         opened in the window.
  --tensions             writes the table of the string tensions of the hurdy-gurdy
                         (CSV separated by semicolons) and their total.
  --cible KG             with --tensions: the gauges proposed for every string to pull
                         KG (from 0.5 to 50).
  --clavier              writes the table of the keys of the keybox (CSV): key, note,
                         ratio to the open string, tangent position in mm,
                         deviation from equal temperament in cents, tangent shift in mm.
  --temperament FILE.scl  with --clavier: the temperament of a Scala file instead
                         of the design&apos;s.
  --langue fr|en         the language of this help and of the messages for this run
                         (otherwise the one chosen in Preferences › Language); alone,
                         opens the window in that language and keeps it.
  --help                 shows this help.
</translation>
    </message>
</context>
<context>
    <name>NouveauChemin</name>
    <message>
        <source>Répertoire</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>Nouveau dossier</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Le dossier « %1 » n&apos;a pas pu être créé dans %2.</source>
        <translation>The folder &quot;%1&quot; could not be created in %2.</translation>
    </message>
    <message>
        <source>« %1 » est un fichier, pas un répertoire.</source>
        <translation>&quot;%1&quot; is a file, not a folder.</translation>
    </message>
    <message>
        <source>Le répertoire « %1 » n&apos;existe pas. Le créer ?</source>
        <translation>The folder &quot;%1&quot; does not exist. Create it?</translation>
    </message>
    <message>
        <source>Le répertoire « %1 » n&apos;a pas pu être créé.</source>
        <translation>The folder &quot;%1&quot; could not be created.</translation>
    </message>
</context>
<context>
    <name>PanneauTensions</name>
    <message>
        <source>Longueur saisie (dessin : %1 mm). Effacer la case pour reprendre celle du dessin.</source>
        <translation>Length typed (drawing: %1 mm). Clear the cell to take the drawing&apos;s again.</translation>
    </message>
    <message>
        <source>Longueur refusée : plus de 0 mm. Effacer la case reprend la longueur du dessin.</source>
        <translation>Length refused: more than 0 mm. Clearing the cell takes the drawing&apos;s length again.</translation>
    </message>
    <message>
        <source>Note refusée : un nom de note (DO, DO #, RE, RE #, MI, FA, FA #, SOL, SOL#, LA, LA #, SI) suivi d&apos;une octave, par exemple SOL 3, de 20 à 2 000 Hz.</source>
        <translation>Note refused: a note name (C, C#, D, D#, E, F, F#, G, G#, A, A#, B) followed by an octave, for example G4 (A4 = 440 Hz), from 20 to 2,000 Hz.</translation>
    </message>
    <message>
        <source>Diamètre refusé : de 0,1 à 3 mm, et la masse linéique de la corde filée doit donner une densité de 500 à 20 000 kg/m³.</source>
        <translation>Diameter refused: from 0.1 to 3 mm, and the wound string&apos;s linear density must give a density from 500 to 20,000 kg/m³.</translation>
    </message>
    <message>
        <source>Diamètre refusé : de 0,1 à 3 mm.</source>
        <translation>Diameter refused: from 0.1 to 3 mm.</translation>
    </message>
    <message>
        <source>Masse linéique refusée : sur ce diamètre, elle doit donner une densité de 500 à 20 000 kg/m³ (%1 à %2 g/m).</source>
        <translation>Linear density refused: on this diameter it must give a density from 500 to 20,000 kg/m³ (%1 to %2 g/m).</translation>
    </message>
    <message>
        <source>Tension visée refusée : de 0,5 à 50 kg. Effacer la case retire la cible.</source>
        <translation>Target tension refused: from 0.5 to 50 kg. Clearing the cell removes the target.</translation>
    </message>
    <message numerus="yes">
        <source>%n corde(s) ne peuvent atteindre leur tension visée avec un diamètre de 0,1 à 3 mm.</source>
        <translation>
            <numerusform>%n string cannot reach its target tension with a diameter from 0.1 to 3 mm.</numerusform>
            <numerusform>%n strings cannot reach their target tension with a diameter from 0.1 to 3 mm.</numerusform>
        </translation>
    </message>
    <message>
        <source>Aucune tension visée : saisir la colonne « Tension visée (kg) ».</source>
        <translation>No target tension: fill in the column &quot;Target tension (kg)&quot;.</translation>
    </message>
    <message>
        <source>Tableur CSV (*.csv)|*.csv</source>
        <translation>CSV spreadsheet (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>tensions.csv</source>
        <translation>tensions.csv</translation>
    </message>
    <message>
        <source>Exporter en CSV…</source>
        <translation>Export as CSV…</translation>
    </message>
    <message>
        <source>Proposer les diamètres</source>
        <translation>Propose the diameters</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut être écrit.</source>
        <translation>The file %1 cannot be written.</translation>
    </message>
</context>
<context>
    <name>Recuperation</name>
    <message>
        <source>Les copies de récupération ne peuvent pas être écrites dans « %1 » : %2</source>
        <translation>Recovery copies cannot be written to &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>« %1 » a été enregistré depuis, le %2 : les modifications récupérées le remplaceront au prochain enregistrement.</source>
        <translation>&quot;%1&quot; has been saved since, on %2: the recovered changes will replace it at the next save.</translation>
    </message>
    <message>
        <source>le fichier %1 n&apos;est pas dans le dossier des conceptions %2</source>
        <translation>the file %1 is not in the designs folder %2</translation>
    </message>
    <message>
        <source>Zelmaro s&apos;est arrêté sans enregistrer « %1 » (modifié le %2). Récupérer ces modifications ?</source>
        <translation>Zelmaro stopped without saving &quot;%1&quot; (changed on %2). Recover these changes?</translation>
    </message>
    <message>
        <source>Une copie de récupération de Zelmaro est endommagée (%1) : elle n&apos;est pas ouverte et reste de côté dans %2</source>
        <translation>A Zelmaro recovery copy is damaged (%1): it is not opened and is kept aside in %2</translation>
    </message>
    <message>
        <source>La copie de récupération de « %1 » est endommagée (%2) : elle n&apos;est pas ouverte et reste de côté dans %3</source>
        <translation>The recovery copy of &quot;%1&quot; is damaged (%2): it is not opened and is kept aside in %3</translation>
    </message>
    <message>
        <source>description %1 illisible</source>
        <translation>description %1 unreadable</translation>
    </message>
    <message>
        <source>fichier %1 manquant</source>
        <translation>file %1 missing</translation>
    </message>
    <message>
        <source>fichier %1 illisible</source>
        <translation>file %1 unreadable</translation>
    </message>
    <message>
        <source>fichier %1 de %2 octets au lieu de %3</source>
        <translation>file %1 of %2 bytes instead of %3</translation>
    </message>
    <message>
        <source>valeur invalide dans %1</source>
        <translation>invalid value in %1</translation>
    </message>
</context>
<context>
    <name>Zelmaro</name>
    <message>
        <source>fichier ou dossier introuvable</source>
        <translation>file or folder not found</translation>
    </message>
    <message>
        <source>ce n&apos;est pas un fichier ordinaire</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>un fichier occupe la place d&apos;un dossier</source>
        <translation>a file stands where a folder should be</translation>
    </message>
    <message>
        <source>le fichier est plus long que son format ne le permet</source>
        <translation>the file is longer than its format allows</translation>
    </message>
    <message>
        <source>le fichier est incomplet</source>
        <translation>the file is incomplete</translation>
    </message>
    <message>
        <source>le fichier est en lecture seule</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>accès refusé</source>
        <translation>access denied</translation>
    </message>
    <message>
        <source>disque plein</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>nom de fichier invalide</source>
        <translation>invalid file name</translation>
    </message>
    <message>
        <source>erreur du système n° %1</source>
        <translation>system error no. %1</translation>
    </message>
    <message>
        <source>ligne %1 incorrecte</source>
        <translation>line %1 is not valid</translation>
    </message>
    <message>
        <source>le fichier illisible n&apos;a pu être mis de côté</source>
        <translation>the unreadable file could not be set aside</translation>
    </message>
    <message>
        <source>le nom « %1 » contient un caractère qu&apos;un fichier de vielle ne peut pas garder</source>
        <translation>the name &quot;%1&quot; holds a character an instrument file cannot keep</translation>
    </message>
    <message>
        <source>le nom « %1 » dépasse %2 caractères</source>
        <translation>the name &quot;%1&quot; is longer than %2 characters</translation>
    </message>
    <message>
        <source>Fichier trop long</source>
        <translation>File too long</translation>
    </message>
    <message>
        <source>Impossible d&apos;ouvrir « %1 » : %2.</source>
        <translation>Cannot open &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer « %1 » : %2.</source>
        <translation>Cannot save &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Le fichier %1, illisible, est gardé sous le nom %2.</source>
        <translation>The unreadable file %1 is kept under the name %2.</translation>
    </message>
    <message>
        <source>Le nom « %1 » dépasse %2 caractères ; choisissez un nom plus court.</source>
        <translation>The name &quot;%1&quot; is longer than %2 characters; choose a shorter name.</translation>
    </message>
    <message>
        <source>Le nom « %1 » contient un caractère qu&apos;un fichier de vielle ne peut pas garder ; choisissez un autre nom.</source>
        <translation>The name &quot;%1&quot; holds a character an instrument file cannot keep; choose another name.</translation>
    </message>
    <message>
        <source>Rayon Table %1 mm
</source>
        <translation>Soundboard radius %1 mm
</translation>
    </message>
    <message>
        <source>Nombre côtes: %1
</source>
        <translation>Number of ribs: %1
</translation>
    </message>
    <message>
        <source>Coupes tous les %1 mm
</source>
        <translation>Sections every %1 mm
</translation>
    </message>
    <message>
        <source>Côte du fond + %1 mm</source>
        <translation>Back rib + %1 mm</translation>
    </message>
    <message>
        <source>Rouge = </source>
        <translation>Red = </translation>
    </message>
    <message>
        <source>Vert = </source>
        <translation>Green = </translation>
    </message>
    <message>
        <source>Bleu = </source>
        <translation>Blue = </translation>
    </message>
    <message>
        <source>PDF à imprimer (*.pdf)|*.pdf|SVG (*.svg)|*.svg|DXF pour découpe (*.dxf)|*.dxf</source>
        <translation>PDF to print (*.pdf)|*.pdf|SVG (*.svg)|*.svg|DXF for cutting (*.dxf)|*.dxf</translation>
    </message>
    <message>
        <source>Exporter la vue</source>
        <translation>Export the view</translation>
    </message>
    <message>
        <source>Plan écrit dans %1</source>
        <translation>Plan written to %1</translation>
    </message>
    <message>
        <source> (1 feuille)</source>
        <translation> (1 sheet)</translation>
    </message>
    <message>
        <source> (%1 feuilles)</source>
        <translation> (%1 sheets)</translation>
    </message>
    <message>
        <source>Conception de vielles à roue</source>
        <translation>Hurdy-gurdy design</translation>
    </message>
    <message>
        <source>Dessin et calcul des vielles à roue,
pour les luthiers</source>
        <translation>Drawing and calculation of hurdy-gurdies,
for instrument makers</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>**************ERREUR********  %1</source>
        <translation>**************ERROR********  %1</translation>
    </message>
    <message>
        <source>Dessus</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Profil</source>
        <translation>Side</translation>
    </message>
    <message>
        <source>Arrière</source>
        <translation>Rear</translation>
    </message>
    <message>
        <source>...3d...</source>
        <translation>...3d...</translation>
    </message>
    <message>
        <source>Mise en pages</source>
        <translation>Page layout</translation>
    </message>
    <message>
        <source>Clavier</source>
        <translation>Keybox</translation>
    </message>
    <message>
        <source>Prédécoupe</source>
        <translation>Pre-cut</translation>
    </message>
    <message>
        <source>Mécaniques</source>
        <translation>Tuning pegs</translation>
    </message>
    <message>
        <source>Flasques</source>
        <translation>Keybox sides</translation>
    </message>
    <message>
        <source>Axe-Roue</source>
        <translation>Axle-Wheel</translation>
    </message>
    <message>
        <source>Chevalets</source>
        <translation>Bridges</translation>
    </message>
    <message>
        <source>Chevalet-Sillet Chanterelles</source>
        <translation>Melody bridge and nut</translation>
    </message>
    <message>
        <source>Crosse</source>
        <translation>Pegbox</translation>
    </message>
    <message>
        <source>Coque</source>
        <translation>Body</translation>
    </message>
    <message>
        <source>Dessin</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>&amp;Fichier</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>VIELLE: </source>
        <translation>HURDY-GURDY: </translation>
    </message>
    <message>
        <source>   CLAVIER: </source>
        <translation>   KEYBOX: </translation>
    </message>
    <message>
        <source>  CHEVALETS: </source>
        <translation>  BRIDGES: </translation>
    </message>
    <message>
        <source>Vielle (*.zlm)|*.zlm</source>
        <translation>Hurdy-gurdy (*.zlm)|*.zlm</translation>
    </message>
    <message>
        <source>Clavier (*.cla)|*.cla</source>
        <translation>Keybox (*.cla)|*.cla</translation>
    </message>
    <message>
        <source>Chevalets (*.che)|*.che</source>
        <translation>Bridges (*.che)|*.che</translation>
    </message>
    <message>
        <source>Vielle (*.cla)|*.cla</source>
        <translation>Keybox (*.cla)|*.cla</translation>
    </message>
    <message>
        <source>Réglage fin de la cellule</source>
        <translation>Fine adjustment of the cell</translation>
    </message>
    <message>
        <source>Grille Axe-Roue</source>
        <translation>Axle-Wheel grid</translation>
    </message>
    <message>
        <source>Roue à %1 mm du chevalet</source>
        <translation>Wheel %1 mm from the bridge</translation>
    </message>
    <message>
        <source>Toutes largeurs identiques</source>
        <translation>All widths the same</translation>
    </message>
    <message>
        <source>R.A.Z Décalages</source>
        <translation>Reset offsets</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Changement de répertoire par défaut</source>
        <translation>Change of the default folder</translation>
    </message>
    <message>
        <source>     Entrer le nom du répertoire où trouver les fichiers       </source>
        <translation>     Enter the name of the folder holding the files       </translation>
    </message>
    <message>
        <source>%1 : feuille %2 sur %3 (%4 × %5)</source>
        <translation>%1: sheet %2 of %3 (%4 × %5)</translation>
    </message>
    <message>
        <source>100 mm : vérifier à la règle avant de couper</source>
        <translation>100 mm: check with a rule before cutting</translation>
    </message>
    <message>
        <source>Crosse ronde</source>
        <translation>Round pegbox</translation>
    </message>
    <message>
        <source>Crosse traditionnelle</source>
        <translation>Traditional pegbox</translation>
    </message>
    <message>
        <source>Crosse: </source>
        <translation>Pegbox: </translation>
    </message>
    <message>
        <source> points</source>
        <translation> points</translation>
    </message>
    <message>
        <source>Fenêtres Chiens</source>
        <translation>Dog windows</translation>
    </message>
    <message>
        <source>HauteurChevalet: %1</source>
        <translation>Bridge height: %1</translation>
    </message>
    <message>
        <source>Hauteur sillet: %1</source>
        <translation>Nut height: %1</translation>
    </message>
    <message>
        <source>Dessin Chevalets</source>
        <translation>Bridge drawing</translation>
    </message>
    <message>
        <source>Chevalets réglables</source>
        <translation>Adjustable bridges</translation>
    </message>
    <message>
        <source>Chevalets traditionnels</source>
        <translation>Traditional bridges</translation>
    </message>
    <message>
        <source>Dessine ou masque les chevalets</source>
        <translation>Shows or hides the bridges</translation>
    </message>
    <message>
        <source> Rangées</source>
        <translation> Rows</translation>
    </message>
    <message>
        <source>Epaisseur : </source>
        <translation>Thickness: </translation>
    </message>
    <message>
        <source>Largeur : </source>
        <translation>Width: </translation>
    </message>
    <message>
        <source>épaisseur flasques </source>
        <translation>keybox side thickness </translation>
    </message>
    <message>
        <source>épaisseur feutre </source>
        <translation>felt thickness </translation>
    </message>
    <message>
        <source>Cale après le point n°</source>
        <translation>Block after point no. </translation>
    </message>
    <message>
        <source>Bas de flasque </source>
        <translation>Keybox side bottom </translation>
    </message>
    <message>
        <source>Longueur Flasque </source>
        <translation>Keybox side length </translation>
    </message>
    <message>
        <source>Décalage Latéral </source>
        <translation>Side offset </translation>
    </message>
    <message>
        <source>Hauteur Couvercle : </source>
        <translation>Lid height: </translation>
    </message>
    <message>
        <source>Largeur Clavier </source>
        <translation>Keybox width </translation>
    </message>
    <message>
        <source>Chevalet Chanterelles</source>
        <translation>Melody bridge</translation>
    </message>
    <message>
        <source>Chevalet Bourdons</source>
        <translation>Drone bridge</translation>
    </message>
    <message>
        <source>Chevalet Trompette</source>
        <translation>Trumpet bridge</translation>
    </message>
    <message>
        <source>Tirants Trompettes</source>
        <translation>Trumpet tuning screws</translation>
    </message>
    <message>
        <source>Sillets</source>
        <translation>Nuts</translation>
    </message>
    <message>
        <source>Cordes</source>
        <translation>Strings</translation>
    </message>
    <message>
        <source>Flasques Clavier</source>
        <translation>Keybox sides</translation>
    </message>
    <message>
        <source>Têtes de Touche(Bas)</source>
        <translation>Key heads (bottom)</translation>
    </message>
    <message>
        <source>Coulisses de touches</source>
        <translation>Key slides</translation>
    </message>
    <message>
        <source>Roue</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>Axe</source>
        <translation>Axle</translation>
    </message>
    <message>
        <source>Cache-Roue</source>
        <translation>Wheel cover</translation>
    </message>
    <message>
        <source>Table(contour)</source>
        <translation>Soundboard (outline)</translation>
    </message>
    <message>
        <source>Table(surface)</source>
        <translation>Soundboard (surface)</translation>
    </message>
    <message>
        <source>Coupes</source>
        <translation>Sections</translation>
    </message>
    <message>
        <source>Côtes (contour)</source>
        <translation>Ribs (outline)</translation>
    </message>
    <message>
        <source>Côtes (surface)</source>
        <translation>Ribs (surface)</translation>
    </message>
    <message>
        <source>Contours</source>
        <translation>Outlines</translation>
    </message>
    <message>
        <source>Cale avant</source>
        <translation>Front block</translation>
    </message>
    <message>
        <source>Cordier</source>
        <translation>Tailpiece</translation>
    </message>
    <message>
        <source>Coupes pts contrôle</source>
        <translation>Control pt sections</translation>
    </message>
    <message>
        <source>Ajouter un point</source>
        <translation>Add a point</translation>
    </message>
    <message>
        <source>Supprimer le point courant</source>
        <translation>Delete the current point</translation>
    </message>
    <message>
        <source>Alignement horizontal</source>
        <translation>Horizontal alignment</translation>
    </message>
    <message>
        <source>Alignement vertical</source>
        <translation>Vertical alignment</translation>
    </message>
    <message>
        <source>Aligne sur les points de passage</source>
        <translation>Aligns on the through points</translation>
    </message>
    <message>
        <source>Aligne les contrôles</source>
        <translation>Aligns the controls</translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation>Zoom +</translation>
    </message>
    <message>
        <source>Zoom -</source>
        <translation>Zoom -</translation>
    </message>
    <message>
        <source>Centrer</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Place le dessin au centre de la feuille.</source>
        <translation>Puts the drawing in the middle of the sheet.</translation>
    </message>
    <message>
        <source>Grille</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Quadrillage tous les centimètres</source>
        <translation>Grid every centimetre</translation>
    </message>
    <message>
        <source>Touches</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Dessine ou masque les touches / sauteraux</source>
        <translation>Shows or hides the keys / tangents</translation>
    </message>
    <message>
        <source>Dessine ou masque les cordes</source>
        <translation>Shows or hides the strings</translation>
    </message>
    <message>
        <source>Dessine ou masque lignes de coupes en pointillés</source>
        <translation>Shows or hides the dotted section lines</translation>
    </message>
    <message>
        <source>Tout Voir..</source>
        <translation>See all..</translation>
    </message>
    <message>
        <source>Grandeur Réelle</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Fond blanc</source>
        <translation>White background</translation>
    </message>
    <message>
        <source>Fond beige clair</source>
        <translation>Light beige background</translation>
    </message>
    <message>
        <source>Rayon de la table bombée</source>
        <translation>Radius of the arched soundboard</translation>
    </message>
    <message>
        <source>Nombre de côtes de la coque</source>
        <translation>Number of ribs of the body</translation>
    </message>
    <message>
        <source>Pas des coupes de la coque</source>
        <translation>Spacing of the body sections</translation>
    </message>
    <message>
        <source>Côte du fond</source>
        <translation>Back rib</translation>
    </message>
    <message>
        <source>Mauvais paramétrage de la roue!!!!</source>
        <translation>Wrong wheel settings!!!!</translation>
    </message>
    <message>
        <source>Roue hors d&apos;atteinte de la corde</source>
        <translation>Wheel out of reach of the string</translation>
    </message>
    <message>
        <source>Pivot</source>
        <translation>Pivot</translation>
    </message>
    <message>
        <source>Filet</source>
        <translation>Thread</translation>
    </message>
    <message>
        <source>Roue%1</source>
        <translation>Wheel%1</translation>
    </message>
    <message>
        <source>Cône%1</source>
        <translation>Cone%1</translation>
    </message>
    <message>
        <source>Bague</source>
        <translation>Collar</translation>
    </message>
    <message>
        <source>Maniv.</source>
        <translation>Crank</translation>
    </message>
    <message>
        <source>Diamètre </source>
        <translation>Diameter </translation>
    </message>
    <message>
        <source>Longueur    </source>
        <translation>Length    </translation>
    </message>
    <message>
        <source>Décalage X</source>
        <translation>Offset X</translation>
    </message>
    <message>
        <source>Décalage Z</source>
        <translation>Offset Z</translation>
    </message>
    <message>
        <source>Distance de la roue au chevalet</source>
        <translation>Distance from the wheel to the bridge</translation>
    </message>
    <message>
        <source>  Décalage X = %1
Décalage Z = %2
Roue à %3 mm du chevalet,
inclinaison de l&apos;axe de %4°</source>
        <translation>  Offset X = %1
Offset Z = %2
Wheel %3 mm from the bridge,
axle tilted by %4°</translation>
    </message>
    <message>
        <source>  Décalage X = %1
Décalage Z = %2
Roue à %3 mm du chevalet,
Roue hors d&apos;atteinte de la corde</source>
        <translation>  Offset X = %1
Offset Z = %2
Wheel %3 mm from the bridge,
Wheel out of reach of the string</translation>
    </message>
    <message>
        <source>Sillets: %1 points</source>
        <translation>Nuts: %1 points</translation>
    </message>
    <message>
        <source>Bourdons: %1 points</source>
        <translation>Drones: %1 points</translation>
    </message>
    <message>
        <source>Trompettes: %1 points</source>
        <translation>Trumpets: %1 points</translation>
    </message>
    <message>
        <source>Chanterelles: %1 points</source>
        <translation>Melody strings: %1 points</translation>
    </message>
    <message>
        <source>Découpe int.: %1 points</source>
        <translation>Inner cut-out: %1 points</translation>
    </message>
    <message>
        <source>Tirants: %1 points</source>
        <translation>Tuning screws: %1 points</translation>
    </message>
    <message>
        <source>Sillets: %1 Points</source>
        <translation>Nuts: %1 Points</translation>
    </message>
    <message>
        <source>Bourdons: %1 Points</source>
        <translation>Drones: %1 Points</translation>
    </message>
    <message>
        <source>Trompettes: %1 Points</source>
        <translation>Trumpets: %1 Points</translation>
    </message>
    <message>
        <source>Chanterelles: %1 Points</source>
        <translation>Melody strings: %1 Points</translation>
    </message>
    <message>
        <source>Découpe int.: %1 Points</source>
        <translation>Inner cut-out: %1 Points</translation>
    </message>
    <message>
        <source>Tirants.: %1 Points</source>
        <translation>Tuning screws: %1 Points</translation>
    </message>
    <message>
        <source>Déclalge trompette / Roue: %1 mm</source>
        <translation>Trumpet / wheel offset: %1 mm</translation>
    </message>
    <message>
        <source>Décalage bourdons /Roue: %1 mm</source>
        <translation>Drones / wheel offset: %1 mm</translation>
    </message>
    <message>
        <source>Décalage tirants /Roue: %1 mm</source>
        <translation>Tuning screws / wheel offset: %1 mm</translation>
    </message>
    <message>
        <source>Décalage trompette / Roue: %1 mm</source>
        <translation>Trumpet / wheel offset: %1 mm</translation>
    </message>
    <message>
        <source>Décalage bourdons / Roue: %1 mm</source>
        <translation>Drones / wheel offset: %1 mm</translation>
    </message>
    <message>
        <source>Décalage tirants / Roue: %1 mm</source>
        <translation>Tuning screws / wheel offset: %1 mm</translation>
    </message>
    <message>
        <source>BOURDONS</source>
        <translation>DRONES</translation>
    </message>
    <message>
        <source>Trom.%1</source>
        <translation>Trump.%1</translation>
    </message>
    <message>
        <source> Bour.%1</source>
        <translation> Drone%1</translation>
    </message>
    <message>
        <source>Tirant%1 </source>
        <translation>Screw%1 </translation>
    </message>
    <message>
        <source>   Angle   </source>
        <translation>   Angle   </translation>
    </message>
    <message>
        <source>Long.vis     </source>
        <translation>Screw len.   </translation>
    </message>
    <message>
        <source>Hauteur Chevalet : %1 mm</source>
        <translation>Bridge height: %1 mm</translation>
    </message>
    <message>
        <source>Hauteur Sillet : %1 mm</source>
        <translation>Nut height: %1 mm</translation>
    </message>
    <message>
        <source>Décalage X = %1</source>
        <translation>Offset X = %1</translation>
    </message>
    <message>
        <source>L: %1 mm</source>
        <translation>W: %1 mm</translation>
    </message>
    <message>
        <source>H:%1 mm</source>
        <translation>H:%1 mm</translation>
    </message>
    <message>
        <source>L:%1 mm</source>
        <translation>W:%1 mm</translation>
    </message>
    <message>
        <source>Longueur Vibrante%1 mm</source>
        <translation>Vibrating length %1 mm</translation>
    </message>
    <message>
        <source>%1ère touche à %2 mm du sillet</source>
        <translation>%1st key %2 mm from the nut</translation>
    </message>
    <message>
        <source>Hauteur sous couvercle %1 mm</source>
        <translation>Height under the lid %1 mm</translation>
    </message>
    <message>
        <source>Hauteur entre touches %1 mm</source>
        <translation>Height between keys %1 mm</translation>
    </message>
    <message>
        <source>Largeur %1 mm</source>
        <translation>Width %1 mm</translation>
    </message>
    <message>
        <source>Hauteur %1 mm</source>
        <translation>Height %1 mm</translation>
    </message>
    <message>
        <source>Profondeur %1 mm</source>
        <translation>Depth %1 mm</translation>
    </message>
    <message>
        <source>Longueur Coulisse %1mm</source>
        <translation>Slide length %1mm</translation>
    </message>
    <message>
        <source>Largeur Première %1 mm</source>
        <translation>First width %1 mm</translation>
    </message>
    <message>
        <source>Largeur Dernière %1 mm</source>
        <translation>Last width %1 mm</translation>
    </message>
    <message>
        <source>Pos: %1mm Long.Vib: %2mm Fréq: %3 Hz</source>
        <translation>Pos: %1mm Vib.len: %2mm Freq: %3 Hz</translation>
    </message>
    <message>
        <source>%1 Notes à partir du SOL </source>
        <translation>%1 notes from G </translation>
    </message>
    <message>
        <source>%1 Notes à partir du SOL#</source>
        <translation>%1 notes from G#</translation>
    </message>
    <message>
        <source>%1 Notes à partir du LA  </source>
        <translation>%1 notes from A  </translation>
    </message>
    <message>
        <source>%1 Notes à partir du LA #</source>
        <translation>%1 notes from A #</translation>
    </message>
    <message>
        <source>%1 Notes à partir du SI  </source>
        <translation>%1 notes from B  </translation>
    </message>
    <message>
        <source>%1 Notes à partir du DO  </source>
        <translation>%1 notes from C  </translation>
    </message>
    <message>
        <source>%1 Notes à partir du DO #</source>
        <translation>%1 notes from C #</translation>
    </message>
    <message>
        <source>%1 Notes à partir du RE  </source>
        <translation>%1 notes from D  </translation>
    </message>
    <message>
        <source>%1 Notes à partir du RE #</source>
        <translation>%1 notes from D #</translation>
    </message>
    <message>
        <source>%1 Notes à partir du MI  </source>
        <translation>%1 notes from E  </translation>
    </message>
    <message>
        <source>%1 Notes à partir du FA  </source>
        <translation>%1 notes from F  </translation>
    </message>
    <message>
        <source>%1 Notes à partir du FA #</source>
        <translation>%1 notes from F #</translation>
    </message>
    <message>
        <source>Crosse %1 points</source>
        <translation>Pegbox %1 points</translation>
    </message>
    <message>
        <source>Rotation X: %1°     Rotation Y: %2°    Rotation Z: %3°</source>
        <translation>Rotation X: %1°     Rotation Y: %2°    Rotation Z: %3°</translation>
    </message>
    <message>
        <source>Fichier introuvable</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Fichier incomplet</source>
        <translation>Incomplete file</translation>
    </message>
    <message>
        <source>Erreur d&apos;accès au fichier</source>
        <translation>File access error</translation>
    </message>
    <message>
        <source>Valeur incorrecte dans le fichier</source>
        <translation>Wrong value in the file</translation>
    </message>
    <message>
        <source>Erreur %1</source>
        <translation>Error %1</translation>
    </message>
    <message>
        <source>Cet onglet n&apos;a rien à dessiner.</source>
        <translation>This tab has nothing to draw.</translation>
    </message>
    <message>
        <source>Imprimer à l&apos;échelle 1:1</source>
        <translation>Print at 1:1 scale</translation>
    </message>
    <message>
        <source>Le fichier %1 a été modifié. Enregistrer les modifications ?</source>
        <translation>The file %1 has been changed. Save the changes?</translation>
    </message>
    <message>
        <source>%1 est dans un autre répertoire. ZELMARO n&apos;ouvre que les fichiers du répertoire %2 : copiez-y la conception (fichiers .zlm, .cla et .che), puis ouvrez-la de nouveau.</source>
        <translation>%1 is in another folder. ZELMARO only opens the files of the folder %2: copy the design there (.zlm, .cla and .che files), then open it again.</translation>
    </message>
    <message>
        <source>Les fichiers de ZELMARO doivent être enregistrés dans le répertoire %1</source>
        <translation>The files of ZELMARO must be saved in the folder %1</translation>
    </message>
    <message>
        <source>%1 ne peut être modifié, enregistrer sous un nom différent</source>
        <translation>%1 cannot be changed, save under another name</translation>
    </message>
    <message>
        <source>Décalage Z = %1</source>
        <translation>Offset Z = %1</translation>
    </message>
    <message>
        <source>:le programme ZELMARO s&apos;arrêtera, vous devrez le redémarrer pour que ce paramètre prenne effet.</source>
        <translation>: ZELMARO will stop; start it again for this setting to take effect.</translation>
    </message>
    <message>
        <source>Décalage X: %1</source>
        <translation>Offset X: %1</translation>
    </message>
    <message>
        <source>Enreg.config.</source>
        <translation>Save config.</translation>
    </message>
    <message>
        <source>du point </source>
        <translation>point </translation>
    </message>
    <message>
        <source>de la poignée de départ du point </source>
        <translation>start handle of point </translation>
    </message>
    <message>
        <source>de la poignée d&apos;arrivée du point </source>
        <translation>end handle of point </translation>
    </message>
    <message>
        <source>du point de cache-roue </source>
        <translation>wheel cover point </translation>
    </message>
    <message>
        <source>du point de crosse </source>
        <translation>pegbox point </translation>
    </message>
    <message>
        <source>de la poignée de départ du point de crosse </source>
        <translation>start handle of pegbox point </translation>
    </message>
    <message>
        <source>de la poignée d&apos;arrivée du point de crosse </source>
        <translation>end handle of pegbox point </translation>
    </message>
    <message>
        <source>de la corde </source>
        <translation>string </translation>
    </message>
    <message>
        <source>du point de chevalet </source>
        <translation>bridge point </translation>
    </message>
    <message>
        <source>de la poignée de départ du point de chevalet </source>
        <translation>start handle of bridge point </translation>
    </message>
    <message>
        <source>de la poignée d&apos;arrivée du point de chevalet </source>
        <translation>end handle of bridge point </translation>
    </message>
    <message>
        <source>du point de gabarit </source>
        <translation>template point </translation>
    </message>
    <message>
        <source>de la poignée </source>
        <translation>handle </translation>
    </message>
    <message>
        <source>déplacement </source>
        <translation>moving </translation>
    </message>
    <message>
        <source>modification du clavier</source>
        <translation>keybox change</translation>
    </message>
    <message>
        <source>modification de la vue 3D</source>
        <translation>3D view change</translation>
    </message>
    <message>
        <source>modification de la grille</source>
        <translation>grid change</translation>
    </message>
    <message>
        <source>modification de la case </source>
        <translation>change to cell </translation>
    </message>
    <message>
        <source>saisie </source>
        <translation>entry </translation>
    </message>
    <message>
        <source>modification</source>
        <translation>change</translation>
    </message>
    <message>
        <source>  FOND DE COQUE</source>
        <translation>  BODY BACK</translation>
    </message>
    <message>
        <source>  CONTOUR TABLE</source>
        <translation>  SOUNDBOARD OUTLINE</translation>
    </message>
    <message>
        <source> +AXE-ROUE</source>
        <translation> +AXLE-WHEEL</translation>
    </message>
    <message>
        <source>  TABLE</source>
        <translation>  SOUNDBOARD</translation>
    </message>
    <message>
        <source>  COTES</source>
        <translation>  RIBS</translation>
    </message>
    <message>
        <source>  COUPES PT CONTROLE</source>
        <translation>  CONTROL PT SECTIONS</translation>
    </message>
    <message>
        <source>  COUPES COQUE</source>
        <translation>  BODY SECTIONS</translation>
    </message>
    <message>
        <source>  CACHE-ROUE</source>
        <translation>  WHEEL COVER</translation>
    </message>
    <message>
        <source>  CROSSE</source>
        <translation>  PEGBOX</translation>
    </message>
    <message>
        <source>  CLAVIER</source>
        <translation>  KEYBOX</translation>
    </message>
    <message>
        <source>&lt;+COTES 3D</source>
        <translation>&lt;+RIBS 3D</translation>
    </message>
    <message>
        <source>  CALE AR CLAVIER</source>
        <translation>  KEYBOX REAR BLOCK</translation>
    </message>
    <message>
        <source>&lt;-COTES 3D</source>
        <translation>&lt;-RIBS 3D</translation>
    </message>
    <message>
        <source>&gt;+COTES 3D</source>
        <translation>&gt;+RIBS 3D</translation>
    </message>
    <message>
        <source>&gt;-COTES 3D</source>
        <translation>&gt;-RIBS 3D</translation>
    </message>
    <message>
        <source>Point  N°%1 X = %2 Y = %3</source>
        <translation>Point  No.%1 X = %2 Y = %3</translation>
    </message>
    <message>
        <source>Point Dép N°%1 X = %2 Y = %3</source>
        <translation>Start handle No.%1 X = %2 Y = %3</translation>
    </message>
    <message>
        <source>Point Ar N°%1 X = %2 Y = %3</source>
        <translation>End handle No.%1 X = %2 Y = %3</translation>
    </message>
    <message>
        <source>C.Roue N°%1 X = %2 Y = %3</source>
        <translation>W.Cover No.%1 X = %2 Y = %3</translation>
    </message>
    <message>
        <source>Crosse.Pt N°%1 X = %2 Y = %3</source>
        <translation>Pegbox.Pt No.%1 X = %2 Y = %3</translation>
    </message>
    <message>
        <source>Crosse.Dép N°%1 X = %2 Y = %3</source>
        <translation>Pegbox.Start No.%1 X = %2 Y = %3</translation>
    </message>
    <message>
        <source>Crosse.Ar N°%1 X = %2 Y = %3</source>
        <translation>Pegbox.End No.%1 X = %2 Y = %3</translation>
    </message>
    <message>
        <source>Point Ver N°%1 X = %2 Y = %3</source>
        <translation>Vert. point No.%1 X = %2 Y = %3</translation>
    </message>
    <message>
        <source>Corde N°%1 X = %2 Y = %3</source>
        <translation>String No.%1 X = %2 Y = %3</translation>
    </message>
    <message>
        <source>Chev. N°%1 X = %2 Y = %3</source>
        <translation>Bridge No.%1 X = %2 Y = %3</translation>
    </message>
    <message>
        <source>Point N°%1 X = %2 Y = %3</source>
        <translation>Point No.%1 X = %2 Y = %3</translation>
    </message>
    <message>
        <source>X = %1 .. Y = %2</source>
        <translation>X = %1 .. Y = %2</translation>
    </message>
    <message>
        <source>Note n°%1: SOL    %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: G     %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>Note n°%1: SOL#   %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: G#    %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>Note n°%1: LA     %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: A     %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>Note n°%1: LA #   %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: A#    %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>Note n°%1: SI     %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: B     %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>Note n°%1: DO     %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: C     %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>Note n°%1: DO #   %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: C#    %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>Note n°%1: RE     %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: D     %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>Note n°%1: RE #   %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: D#    %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>Note n°%1: MI     %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: E     %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>Note n°%1: FA     %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: F     %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>Note n°%1: FA #   %2 mm, largeur %3 mm</source>
        <translation>Note no.%1: F#    %2 mm, width %3 mm</translation>
    </message>
    <message>
        <source>La vue %1 n&apos;a rien à dessiner.</source>
        <translation>The view %1 has nothing to draw.</translation>
    </message>
    <message>
        <source>Format inconnu pour %1 : le nom doit finir par .svg, .pdf ou .dxf.</source>
        <translation>Unknown format for %1: the name must end in .svg, .pdf or .dxf.</translation>
    </message>
    <message>
        <source>l&apos;écriture s&apos;est arrêtée après %1 octets (disque plein ?)</source>
        <translation>writing stopped after %1 bytes (disk full?)</translation>
    </message>
    <message>
        <source>le dossier « %1 » n&apos;existe pas</source>
        <translation>the folder &quot;%1&quot; does not exist</translation>
    </message>
    <message>
        <source>accès refusé (dossier protégé en écriture)</source>
        <translation>access denied (write-protected folder)</translation>
    </message>
    <message>
        <source>le disque est en lecture seule</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>le disque est plein</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>le nom est trop long</source>
        <translation>the name is too long</translation>
    </message>
    <message>
        <source>le fichier ne peut pas être créé</source>
        <translation>the file cannot be created</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire le fichier « %1 » : %2.</source>
        <translation>Cannot write the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>le dessin n&apos;a pas pu être produit</source>
        <translation>the drawing could not be made</translation>
    </message>
    <message>
        <source>c&apos;est un dossier</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>La valeur %1 est hors limites : une cellule de la grille Axe-Roue doit être comprise entre -%2 et %2.</source>
        <translation>The value %1 is out of range: a cell of the Axle-Wheel grid must lie between -%2 and %2.</translation>
    </message>
    <message>
        <source>réglage</source>
        <translation>setting</translation>
    </message>
    <message>
        <source>saisie</source>
        <translation>entry</translation>
    </message>
    <message>
        <source>modification de la liste</source>
        <translation>list change</translation>
    </message>
    <message>
        <source>modification de l&apos;élément </source>
        <translation>change to the element </translation>
    </message>
    <message>
        <source>choix de </source>
        <translation>choice of </translation>
    </message>
    <message>
        <source>Les fichiers de départ de ZELMARO n&apos;ont pas pu être copiés dans le répertoire %1 : %2. Choisissez un répertoire où vous pouvez écrire.</source>
        <translation>The starting files of ZELMARO could not be copied into the folder %1: %2. Choose a folder you can write to.</translation>
    </message>
    <message>
        <source>1ère touche</source>
        <translation>First key</translation>
    </message>
    <message>
        <source>Nombre de notes</source>
        <translation>Number of notes</translation>
    </message>
    <message>
        <source>Note à vide</source>
        <translation>Open string note</translation>
    </message>
    <message>
        <source>Largeur des têtes, première poignée X</source>
        <translation>Key head widths, first handle X</translation>
    </message>
    <message>
        <source>Largeur des têtes, première poignée Y</source>
        <translation>Key head widths, first handle Y</translation>
    </message>
    <message>
        <source>Largeur des têtes, seconde poignée X</source>
        <translation>Key head widths, second handle X</translation>
    </message>
    <message>
        <source>Largeur des têtes, seconde poignée Y</source>
        <translation>Key head widths, second handle Y</translation>
    </message>
    <message>
        <source>Décalage de la première tête</source>
        <translation>Offset of the first head</translation>
    </message>
    <message>
        <source>Tensions des cordes</source>
        <translation>String tensions</translation>
    </message>
    <message>
        <source> (ligne %1)</source>
        <translation> (line %1)</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut être lu%2 : les cordes reprennent leurs réglages par défaut.</source>
        <translation>The file %1 cannot be read%2: the strings go back to their default settings.</translation>
    </message>
    <message>
        <source>largeur de la touche</source>
        <translation>width of the key</translation>
    </message>
    <message>
        <source>couleur (rouge)</source>
        <translation>colour (red)</translation>
    </message>
    <message>
        <source>couleur (vert)</source>
        <translation>colour (green)</translation>
    </message>
    <message>
        <source>couleur (bleu)</source>
        <translation>colour (blue)</translation>
    </message>
    <message>
        <source>réglage fin de la grille Axe-Roue</source>
        <translation>fine adjustment of the Axle-Wheel grid</translation>
    </message>
    <message>
        <source>réglage fin de la grille des chevalets</source>
        <translation>fine adjustment of the bridges grid</translation>
    </message>
    <message>
        <source>défilement du clavier</source>
        <translation>keybox scrolling</translation>
    </message>
    <message>
        <source>non numérique</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>La valeur %1 (%2) est hors limites : elle doit être comprise entre %3 et %4.</source>
        <translation>The value %1 (%2) is out of range: it must lie between %3 and %4.</translation>
    </message>
    <message>
        <source>%1, en mm</source>
        <translation>%1, in mm</translation>
    </message>
    <message>
        <source>%1, élément %2</source>
        <translation>%1, item %2</translation>
    </message>
    <message>
        <source>réglage %1</source>
        <translation>setting %1</translation>
    </message>
    <message>
        <source>contour %1</source>
        <translation>outline %1</translation>
    </message>
    <message>
        <source>crosse</source>
        <translation>pegbox</translation>
    </message>
    <message>
        <source>gabarit de coque %1</source>
        <translation>body template %1</translation>
    </message>
    <message>
        <source>corde %1</source>
        <translation>string %1</translation>
    </message>
    <message>
        <source>diamètre de « %1 » dans la grille Axe-Roue</source>
        <translation>diameter of &quot;%1&quot; in the Axle-Wheel grid</translation>
    </message>
    <message>
        <source>longueur de « %1 » dans la grille Axe-Roue</source>
        <translation>length of &quot;%1&quot; in the Axle-Wheel grid</translation>
    </message>
    <message>
        <source>ligne %1 de la colonne %2 dans la grille des chevalets</source>
        <translation>row %1 of column %2 in the bridges grid</translation>
    </message>
    <message>
        <source>nombre de points du contour</source>
        <translation>number of outline points</translation>
    </message>
    <message>
        <source>point de la cale avant</source>
        <translation>front block point</translation>
    </message>
    <message>
        <source>Le nom du fichier clavier ou du fichier chevalets n&apos;est pas un nom de fichier utilisable.</source>
        <translation>The name of the keybox file or of the bridges file is not a usable file name.</translation>
    </message>
    <message>
        <source>décalage de touche</source>
        <translation>key offset</translation>
    </message>
    <message>
        <source>largeur de touche</source>
        <translation>key width</translation>
    </message>
    <message>
        <source>contour de chevalet %1</source>
        <translation>bridge outline %1</translation>
    </message>
    <message>
        <source>Chanterelle %1</source>
        <translation>Melody %1</translation>
    </message>
    <message>
        <source>Bour.%1</source>
        <translation>Drone %1</translation>
    </message>
    <message>
        <source>Boyau</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Nylon</source>
        <translation>Nylon</translation>
    </message>
    <message>
        <source>Fluorocarbone</source>
        <translation>Fluorocarbon</translation>
    </message>
    <message>
        <source>Filé</source>
        <translation>Wound</translation>
    </message>
    <message>
        <source>Corde</source>
        <translation>String</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Fréq. (Hz)</source>
        <translation>Freq. (Hz)</translation>
    </message>
    <message>
        <source>Long. vib. (mm)</source>
        <translation>Vib. length (mm)</translation>
    </message>
    <message>
        <source>Matériau</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Diamètre (mm)</source>
        <translation>Diameter (mm)</translation>
    </message>
    <message>
        <source>Tension (kg)</source>
        <translation>Tension (kg)</translation>
    </message>
    <message>
        <source>Tension (N)</source>
        <translation>Tension (N)</translation>
    </message>
    <message>
        <source>Total : %1 kg</source>
        <translation>Total: %1 kg</translation>
    </message>
    <message>
        <source>DZoom = %1</source>
        <translation>Top zoom = %1</translation>
    </message>
    <message>
        <source>PZoom = %1</source>
        <translation>Side zoom = %1</translation>
    </message>
    <message>
        <source>XZoom = %1</source>
        <translation>3D zoom = %1</translation>
    </message>
    <message>
        <source>AZoom= %1</source>
        <translation>Rear zoom = %1</translation>
    </message>
    <message>
        <source>AZoom=%1</source>
        <translation>Rear zoom = %1</translation>
    </message>
    <message>
        <source>AZoom = %1</source>
        <translation>Rear zoom = %1</translation>
    </message>
    <message>
        <source>Azoom = %1</source>
        <translation>Rear zoom = %1</translation>
    </message>
    <message>
        <source>le répertoire n&apos;a pas pu être créé</source>
        <translation>the folder could not be created</translation>
    </message>
    <message>
        <source>l&apos;écriture de %1 a échoué (%2)</source>
        <translation>writing %1 failed (%2)</translation>
    </message>
    <message>
        <source>vous n&apos;avez pas le droit d&apos;écrire dans ce répertoire</source>
        <translation>you may not write in this folder</translation>
    </message>
    <message>
        <source>&amp;Coupes points de contrôle</source>
        <translation>&amp;Control point sections</translation>
    </message>
    <message>
        <source>&amp;Epaisseur trait (écran)</source>
        <translation>Line wi&amp;dth (screen)</translation>
    </message>
    <message>
        <source>Points plus &amp;Gros</source>
        <translation>Larger &amp;points</translation>
    </message>
    <message>
        <source>Points plus &amp;Petits</source>
        <translation>S&amp;maller points</translation>
    </message>
    <message>
        <source>E&amp;xporter la vue…</source>
        <translation>&amp;Export the view…</translation>
    </message>
    <message>
        <source>&amp;Imprimer à l&apos;échelle 1:1…</source>
        <translation>&amp;Print at 1:1 scale…</translation>
    </message>
    <message>
        <source>&amp;Annuler</source>
        <comment>undo</comment>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Annuler : </source>
        <comment>undo</comment>
        <translation>&amp;Undo: </translation>
    </message>
    <message>
        <source>&amp;Rétablir</source>
        <comment>redo</comment>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;Rétablir : </source>
        <comment>redo</comment>
        <translation>&amp;Redo: </translation>
    </message>
    <message>
        <source>&amp;Ouvrir Vielle</source>
        <translation>&amp;Open Hurdy-gurdy</translation>
    </message>
    <message>
        <source>&amp;Enregistrer Vielle</source>
        <translation>&amp;Save Hurdy-gurdy</translation>
    </message>
    <message>
        <source>Enregistrer Vielle &amp;Sous</source>
        <translation>Save Hurdy-gurdy &amp;As</translation>
    </message>
    <message>
        <source>Ouvrir &amp;Clavier</source>
        <translation>Open &amp;Keybox</translation>
    </message>
    <message>
        <source>Enregistrer C&amp;lavier</source>
        <translation>Save Keybo&amp;x</translation>
    </message>
    <message>
        <source>Enregistrer Clavier So&amp;us</source>
        <translation>Save Ke&amp;ybox As</translation>
    </message>
    <message>
        <source>Ouvrir C&amp;hevalets</source>
        <translation>Open &amp;Bridges</translation>
    </message>
    <message>
        <source>Enregistrer Che&amp;valets</source>
        <translation>Save B&amp;ridges</translation>
    </message>
    <message>
        <source>Enregistrer Chevale&amp;ts sous</source>
        <translation>Save Brid&amp;ges As</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Edition</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>E&amp;léments</source>
        <translation>E&amp;lements</translation>
    </message>
    <message>
        <source>C&amp;lavier</source>
        <translation>&amp;Keybox</translation>
    </message>
    <message>
        <source>&amp;Axe_Roue</source>
        <translation>&amp;Axle_Wheel</translation>
    </message>
    <message>
        <source>C&amp;hevalets</source>
        <translation>&amp;Bridges</translation>
    </message>
    <message>
        <source>C&amp;rosse</source>
        <translation>&amp;Pegbox</translation>
    </message>
    <message>
        <source>Co&amp;que</source>
        <translation>B&amp;ody</translation>
    </message>
    <message>
        <source>&amp;Dessin</source>
        <translation>&amp;Drawing</translation>
    </message>
    <message>
        <source>&amp;Préférences</source>
        <translation>&amp;Preferences</translation>
    </message>
    <message>
        <source>&amp;Retourner</source>
        <translation>Fl&amp;ip</translation>
    </message>
    <message>
        <source>&amp;Tensions des cordes</source>
        <translation>String &amp;tensions</translation>
    </message>
    <message>
        <source>rien n&apos;a pu être écrit (disque plein ?)</source>
        <translation>nothing could be written (disk full?)</translation>
    </message>
    <message>
        <source>Le fichier « %1 » est protégé en écriture.</source>
        <translation>The file &quot;%1&quot; is write-protected.</translation>
    </message>
    <message>
        <source>le lien symbolique ne mène pas à un fichier</source>
        <translation>the symbolic link does not lead to a file</translation>
    </message>
    <message>
        <source>le dossier ne peut pas être créé</source>
        <translation>the folder cannot be created</translation>
    </message>
    <message>
        <source>Exporter les &amp;pièces…</source>
        <translation>Export &amp;the Parts…</translation>
    </message>
    <message>
        <source>Index des pièces (*.csv)|*.csv</source>
        <translation>Parts index (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>Exporter les pièces</source>
        <translation>Export the Parts</translation>
    </message>
    <message>
        <source>%1 pièces écrites dans %2</source>
        <translation>%1 parts written to %2</translation>
    </message>
    <message>
        <source>&amp;Guide de l&apos;utilisateur</source>
        <translation>&amp;User guide</translation>
    </message>
    <message>
        <source>À &amp;propos</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Égal</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>Mésotonique 1/4 de comma</source>
        <translation>Quarter-comma meantone</translation>
    </message>
    <message>
        <source>Mésotonique 1/6 de comma</source>
        <translation>Sixth-comma meantone</translation>
    </message>
    <message>
        <source>Werckmeister III</source>
        <translation>Werckmeister III</translation>
    </message>
    <message>
        <source>Vallotti</source>
        <translation>Vallotti</translation>
    </message>
    <message>
        <source>Kirnberger III</source>
        <translation>Kirnberger III</translation>
    </message>
    <message>
        <source>Fichier Scala…</source>
        <translation>Scala file…</translation>
    </message>
    <message>
        <source>Touche</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Rapport</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>Position (mm)</source>
        <translation>Position (mm)</translation>
    </message>
    <message>
        <source>Écart (cents)</source>
        <translation>Deviation (cents)</translation>
    </message>
    <message>
        <source>Décalage (mm)</source>
        <translation>Shift (mm)</translation>
    </message>
    <message>
        <source>Tempérament : %1, tonique %2</source>
        <translation>Temperament: %1, tonic %2</translation>
    </message>
    <message>
        <source>le fichier est vide</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>le nombre de notes manque</source>
        <translation>the number of notes is missing</translation>
    </message>
    <message>
        <source>la gamme a %1 notes ; seules les gammes de 12 notes vont sur les touches, une note par demi-ton</source>
        <translation>the scale has %1 notes; only 12-note scales go on the keys, one note a semitone</translation>
    </message>
    <message>
        <source>hauteur illisible (des cents avec un point, ou un rapport a/b)</source>
        <translation>unreadable pitch (cents with a point, or a ratio a/b)</translation>
    </message>
    <message>
        <source>%1 hauteurs sur %2</source>
        <translation>%1 pitches out of %2</translation>
    </message>
    <message>
        <source>la dernière hauteur n&apos;est pas l&apos;octave 2/1</source>
        <translation>the last pitch is not the octave 2/1</translation>
    </message>
    <message>
        <source>les hauteurs ne montent pas de l&apos;unisson à l&apos;octave</source>
        <translation>the pitches do not rise from the unison to the octave</translation>
    </message>
    <message>
        <source>tonique inconnue</source>
        <translation>unknown tonic</translation>
    </message>
    <message>
        <source>ligne %1 : %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Le fichier %1 ne peut être lu (%2) : le clavier reprend le tempérament égal.</source>
        <translation>The file %1 cannot be read (%2): the keybox goes back to equal temperament.</translation>
    </message>
    <message>
        <source>Tempérament</source>
        <translation>Temperament</translation>
    </message>
    <message>
        <source>Tonique</source>
        <translation>Tonic</translation>
    </message>
    <message>
        <source>Table des touches</source>
        <translation>Key chart</translation>
    </message>
    <message>
        <source>Exporter en CSV…</source>
        <translation>Export as CSV…</translation>
    </message>
    <message>
        <source>Scala : %1</source>
        <translation>Scala: %1</translation>
    </message>
    <message>
        <source>Gamme Scala (*.scl)|*.scl</source>
        <translation>Scala scale (*.scl)|*.scl</translation>
    </message>
    <message>
        <source>Le fichier Scala %1 ne peut être lu : %2.</source>
        <translation>The Scala file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>Le fichier Scala %1 est refusé, ligne %2 : %3.</source>
        <translation>The Scala file %1 is refused, line %2: %3.</translation>
    </message>
    <message>
        <source>Tableur CSV (*.csv)|*.csv</source>
        <translation>CSV spreadsheet (*.csv)|*.csv</translation>
    </message>
    <message>
        <source>clavier.csv</source>
        <translation>keybox.csv</translation>
    </message>
    <message>
        <source>Tension visée (kg)</source>
        <translation>Target tension (kg)</translation>
    </message>
    <message>
        <source>Remarque</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>La corde passe à côté du corps sans le rencontrer : pas de longueur vibrante.</source>
        <translation>The string passes beside the body without meeting it: no vibrating length.</translation>
    </message>
</context>
</TS>
