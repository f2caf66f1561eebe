# The frame check on a real terminal: an edit that deletes a node a member
# still uses ends with that finding printed under the closing reminder, and so
# does a new file with a member to a node it does not have; and
# `--check` gives status 0 on the examples, 1 on a broken copy, 2 on a file
# it cannot read.
source "$(dirname "$0")/lib.sh"

run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"
file="$run_dir/WINKLER.QDX"
cp "$E2E_SOURCE_DIR/examples/WINKLER.QDX" "$file"

e2e_edit_first_file "$run_dir" T
e2e_wait_for "INTESTAZIONE"
e2e_keys Enter

# The node list: delete node 4, the second end of member 3.
e2e_wait_for "COSTANTE ELASTICA"
e2e_wait_for "INVIO - Lascia"
e2e_type 3
e2e_wait_for "NUMERO DEL NODO DA CANCELLARE? "
e2e_type 4
e2e_keys Enter
e2e_wait_gone "NUMERO DEL NODO DA CANCELLARE? "
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter

# Enter through every other table and both load cases.
e2e_pass_tables_after_nodes
e2e_pass_load_cases 2

status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "the program ended with status $status"
# Member 3's second end stands on line 33 once node 4's three lines are gone.
finding="WINKLER.QDX:33: errore: l'asta 3 collega il nodo 4, ma i nodi sono 3"
e2e_wait_for "$finding"
screen=$(e2e_screen)
reminder_row=$(grep -nF " CONTROLLARE CON UN EDITOR IL FILE CREATO " <<<"$screen" | cut -d: -f1)
finding_row=$(grep -nF "$finding" <<<"$screen" | cut -d: -f1)
[[ -n $reminder_row && $finding_row -gt $reminder_row ]] ||
  e2e_fail "the finding is not below the closing reminder"
echo "PASS: finding under the closing reminder"

# A new file whose only member names a node the wizard was not given.
wizard_dir="$E2E_WORK/wizard"
mkdir -p "$wizard_dir"
e2e_start "$wizard_dir"
e2e_wait_for "Premere un tasto per continuare..."
e2e_keys Space
e2e_answer "QUAL' E' LA SCELTA?" 0
e2e_answer "Nome del nuovo file?" PROVA
e2e_answer "Intestazione" "TELAIO E2E"
e2e_answer "Numero dei nodi     ?" 2
e2e_answer "Numero delle aste    ?" 1
e2e_answer "Numero traversi orizzontali indeformabili ?" 0
e2e_answer "Numero tipi di sezioni ?" 1
e2e_answer "Ascissa e ordinata del nodo (m) (x,y)" "0,0"
e2e_answer "Codice di vincolo ( 3 caratteri ) :" 111
e2e_answer " NODO  2 " "5,0"
e2e_answer "Codice di vincolo ( 3 caratteri ) :" 111
e2e_answer "Modulo di elasticit" 30000
e2e_answer "Forma della sezione tipo  1  (R=rettangolare,G=generica) ?" R
e2e_answer "base (m)" .3
e2e_answer "altezza (m)" .6
e2e_answer "Primo estremo" 1
e2e_answer "Secondo estremo" 3
e2e_answer "Tipo di asta ?" T
e2e_answer "Tipo di sezione" 1
e2e_answer "Numero di nodi in cui sono applicati carichi concentrati" 1
e2e_answer "Numero di aste soggette a carico uniformemente distribuito" 0
e2e_answer "carico concentrato 1" 1
e2e_answer "Componente in direzione X della forza concentrata (kN)" 10
e2e_answer "Componente in direzione Y della forza concentrata (kN)" 0
e2e_answer "Coppia concentrata (kN" 0
e2e_wait_for "Altri schemi di carico (S/N)?"
e2e_type N
status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "the wizard ended with status $status"
e2e_wait_for " CONTROLLARE CON UN EDITOR IL FILE CREATO"
e2e_wait_for "creato PROVA.QDX: la parte del telaio e 1 schema di carico"
e2e_wait_for "PROVA.QDX:9: avviso: il nodo 2 non è collegato da nessuna asta"
e2e_wait_for "PROVA.QDX:17: errore: l'asta 1 collega il nodo 3, ma i nodi sono 2"
echo "PASS: findings after the wizard"

# The command line check.
check_status() {
  local status=0
  (cd "$run_dir" && "$E2E_PROGRAM" --check "$@" >"$E2E_WORK/out" 2>"$E2E_WORK/err") || status=$?
  echo "$status"
}
status=$(cd "$E2E_SOURCE_DIR/examples" && { "$E2E_PROGRAM" --check ./*.QDX >"$E2E_WORK/out" 2>&1 && echo 0 || echo $?; })
[[ $status == 0 ]] || { cat "$E2E_WORK/out" >&2; e2e_fail "--check on the examples gave status $status"; }
grep -qF "PORTAL.QDX: nessun errore, nessun avviso" "$E2E_WORK/out" || e2e_fail "no summary line: $(cat "$E2E_WORK/out")"

status=$(check_status WINKLER.QDX)
[[ $status == 1 ]] || e2e_fail "--check on the broken copy gave status $status"
grep -qxF "$finding" "$E2E_WORK/out" || e2e_fail "--check did not print: $finding ($(cat "$E2E_WORK/out"))"
grep -qxF "WINKLER.QDX: 1 errore, nessun avviso" "$E2E_WORK/out" || e2e_fail "summary: $(cat "$E2E_WORK/out")"

status=$(check_status MANCA.QDX)
[[ $status == 2 ]] || e2e_fail "--check on a missing file gave status $status"
grep -qF "MANCA.QDX: errore: File non trovato" "$E2E_WORK/err" || e2e_fail "refusal: $(cat "$E2E_WORK/err")"
echo "PASS: --check exit status"
