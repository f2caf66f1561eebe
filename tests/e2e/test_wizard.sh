# A whole new file typed in on a real terminal: from the start screen through
# choice 0 and every wizard screen to the end of the run, then the file's bytes.
source "$(dirname "$0")/lib.sh"

run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"

e2e_start "$run_dir"
e2e_wait_for "Premere un tasto per continuare..."
e2e_keys Space
e2e_answer "QUAL' E' LA SCELTA?" 0

e2e_wait_for "Nome del nuovo file?"
e2e_expect_row 12 "                            Nome del nuovo file?"
e2e_answer "Nome del nuovo file?" PROVA
e2e_answer "Intestazione" "TELAIO E2E"
e2e_answer "Numero dei nodi     ?" 2
e2e_answer "Numero delle aste    ?" 1
e2e_answer "Numero traversi orizzontali indeformabili ?" 0
e2e_answer "Numero tipi di sezioni ?" 1

e2e_wait_for " NODO  1 "
e2e_expect_row 3 "                                 NODO  1 "
e2e_answer "Ascissa e ordinata del nodo (m) (x,y)" "0,0"
e2e_answer "Codice di vincolo ( 3 caratteri ) :" 111
e2e_answer " NODO  2 " "5,0"
e2e_answer "Codice di vincolo ( 3 caratteri ) :" 0C1
e2e_answer "Costante elastica del vincolo cedevole:?" 2500

e2e_wait_for "Modulo di elasticit"
e2e_expect_row 12 "                     Modulo di elasticità (N/mm²)"
e2e_answer "Modulo di elasticit" 30000

e2e_answer "Forma della sezione tipo  1  (R=rettangolare,G=generica) ?" r
e2e_answer "base (m)" .3
e2e_answer "altezza (m)" .6

e2e_wait_for " ASTA  1 "
e2e_expect_row 9 " 1 -  0.30    0.60"
e2e_answer "Primo estremo" 1
e2e_answer "Secondo estremo" 2
e2e_answer "Tipo di asta ?" T
e2e_answer "Tipo di sezione" 1

e2e_wait_for "Numero di nodi in cui sono applicati carichi concentrati"
e2e_expect_row 3 "                       SCHEMA DI CARICO 1"
e2e_answer "Numero di nodi in cui sono applicati carichi concentrati" 1
e2e_answer "Numero di aste soggette a carico uniformemente distribuito" 0
e2e_answer "carico concentrato 1" 2
e2e_answer "Componente in direzione X della forza concentrata (kN)" 10
e2e_answer "Componente in direzione Y della forza concentrata (kN)" -20
e2e_answer "Coppia concentrata (kN" 0

e2e_wait_for "Altri schemi di carico (S/N)?"
e2e_expect_row 6 " ATTENZIONE "
e2e_type N
status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "the program ended with status $status"
e2e_wait_for " CONTROLLARE CON UN EDITOR IL FILE CREATO"

expected="$E2E_WORK/expected"
printf 'TELAIO E2E\r\n 2 \r\n 1 \r\n 0 \r\n 1 \r\n' >"$expected"
printf ' 0 \r\n 0 \r\n111\r\n' >>"$expected"
printf ' 5 \r\n 0 \r\n0C1\r\n 2500 \r\n' >>"$expected"
printf ' 30000 \r\n' >>"$expected"
printf 'R\r\n .3 \r\n .6 \r\n' >>"$expected"
printf '1\r\n2\r\nT\r\n1\r\n' >>"$expected"
printf ' 1 \r\n 0 \r\n 2 \r\n 10 \r\n-20 \r\n 0 \r\n' >>"$expected"
cmp -- "$expected" "$run_dir/PROVA.QDX" ||
  e2e_fail "PROVA.QDX differs: $(od -c "$run_dir/PROVA.QDX" | head -n 20)"
[[ $(ls -A "$run_dir") == PROVA.QDX ]] || e2e_fail "the directory holds more than PROVA.QDX: $(ls -A "$run_dir")"

echo "PASS: wizard"
