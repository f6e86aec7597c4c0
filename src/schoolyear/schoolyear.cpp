/*
 * Hands the school-year windows and operations to the rest of the program in one function, so code
 * elsewhere can reach them without including their headers. Window classes go in as template
 * arguments, the run, the move step and the two undos as functions that are passed on, not called.
 * Nothing is shown or run during the registration itself; the lambda at the end does its work only
 * when the details display is asked for.
 */
#include "schoolyear/schoolyear.h"

#include "app/fensterarten.h"
#include "app/hauptmenue.h"
#include "schoolyear/abgleich_rueckgaengig.h"
#include "schoolyear/abgleich_verschieben.h"
#include "schoolyear/frmAbgleichSchritt01.h"
#include "schoolyear/frmAbgleichSchritt02.h"
#include "schoolyear/frmAbgleichSchritt03.h"
#include "schoolyear/frmAbgleichSchritt04.h"
#include "schoolyear/frmAbgleichSchritt05.h"
#include "schoolyear/frmAbgleichSchritt06.h"
#include "schoolyear/frmAbgleich_Info.h"
#include "schoolyear/frmKlassenOU_Auswahl.h"
#include "schoolyear/frmProtokollAbgleich.h"
#include "schoolyear/frmProtokollVersetzung.h"
#include "schoolyear/frmVersetzungAssistent01.h"
#include "schoolyear/frmVersetzungAssistent02.h"
#include "schoolyear/frmVersetzungSchritt01.h"
#include "schoolyear/frmVersetzungSchritt02.h"
#include "schoolyear/frmVersetzung_Details.h"
#include "schoolyear/frmVersetzung_Info.h"
#include "schoolyear/versetzungrueckgaengig.h"
#include "schoolyear/versetzungslauf.h"

void SchoolyearFensterEintragen()
{
    FensterartEintragen<frmAbgleichSchritt01>();
    FensterartEintragen<frmAbgleichSchritt02>();
    FensterartEintragen<frmVersetzungAssistent01>();
    FensterartEintragen<frmVersetzungAssistent02>();
    FensterartEintragen<frmAbgleichSchritt03>();
    FensterartEintragen<frmAbgleichSchritt04>();
    FensterartEintragen<frmAbgleichSchritt05>();
    FensterartEintragen<frmAbgleich_Info>();
    FensterartEintragen<frmAbgleichSchritt06>();
    FensterartEintragen<frmProtokollAbgleich>();
    FensterartEintragen<frmVersetzungSchritt01>();
    FensterartEintragen<frmVersetzungSchritt02>();
    FensterartEintragen<frmVersetzung_Info>();
    FensterartEintragen<frmVersetzung_Details>();
    FensterartEintragen<frmProtokollVersetzung>();
    FensterartEintragen<frmKlassenOU_Auswahl>();
    // Both setters receive the function itself, so the code holding it needs no direct call into
    // this folder.
    VersetzungLaufSetzen(VersetzungAusfuehren);
    AbgleichVerschiebeschrittSetzen(AbgleichSchuelerschritt_Versetzen);
    // The text is the key of the operation: renaming the function leaves it valid, changing the
    // text breaks whoever asks by it.
    BefehlsoperationEintragen(QStringLiteral("VersetzungRueckgaengig"), VersetzungRueckgaengig);
    BefehlsoperationEintragen(QStringLiteral("AbgleichRueckgaengig"), AbgleichRueckgaengig);
    // The statistics lead on to a details window built from the current plan.
    VersetzungDetailsAnzeigeSetzen([] {
        // The cast is unchecked, so this name must belong to frmVersetzung_Details alone. With no
        // such window open, the unloading is skipped.
        if (auto* alt = FensterRegister::finden(QStringLiteral("frmVersetzung_Details")))
            static_cast<frmVersetzung_Details*>(alt)->Entladen(false);
        Form<frmVersetzung_Details>().zeigen();
    });
}
