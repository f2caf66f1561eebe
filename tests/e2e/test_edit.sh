# An edit round trip on a real terminal: one node ordinate and one nodal load
# changed, Enter through everything else, and the file written back with
# exactly those two lines changed; the closing reminder stays on the screen.
source "$(dirname "$0")/lib.sh"

run_dir="$E2E_WORK/run"
mkdir -p "$run_dir"
file="$run_dir/WINKLER.QDX"

# Node 2's ordinate stands on line 10, the Fx of case 1's first nodal load on line 44.
example="$E2E_SOURCE_DIR/examples/WINKLER.QDX"
line() { sed -n "${2}p" "$1"; }
if [[ -f $example && $(line "$example" 10) == $'0\r' && $(line "$example" 44) == $' 0 \r' ]]; then
  cp "$example" "$file"
else
  printf '%s\r\n' "Trave di fondazione su suolo elastico alla Winkler" " 4 " " 3 " " 0 " " 1 " \
    0 0 100 2 0 000 4 0 000 6 0 000 30000 G 0.48 0.4 0.0144 \
    1 2 W 1 0.8 3 2 3 W 1 0.8 3 3 4 W 1 0.8 3 \
    " 2 " " 3 " " 2 " " 0 " "-400 " " 0 " " 3 " " 0 " "-400 " " 0 " \
    " 1 " " 0 " "-12.5 " " 2 " " 0 " "-12.5 " " 3 " " 0 " "-12.5 " \
    " 1 " " 0 " " 1 " " 0 " "-300 " " 50 " >"$file"
fi
original="$E2E_WORK/original.QDX"
cp "$file" "$original"

e2e_edit_first_file "$run_dir" T
e2e_wait_for "INTESTAZIONE"
e2e_keys Enter

# The node list; change node 2: its ordinate 0 becomes 0.5.
e2e_wait_for "COSTANTE ELASTICA"
e2e_wait_for "INVIO - Lascia"
e2e_expect_row 6 "     2        2          0          000"
e2e_type 2
e2e_wait_for "NUMERO DEL NODO DA CAMBIARE? "
e2e_type 2
e2e_keys Enter
e2e_wait_for "Ordinata del nodo (m)"
e2e_keys Enter              # abscissa as it is
e2e_keys Right              # ordinate: to the append position behind the 0
e2e_type .5
e2e_keys Enter
e2e_keys Enter              # restraint code as it is
e2e_wait_for "COSTANTE ELASTICA"
e2e_expect_row 6 "     2        2          0.5        000"
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter

e2e_pass_tables_after_nodes

# Case 1, nodal loads: change load 1, its Fx 0 becomes 15.
e2e_next "COST.DI SOTTOFONDO" "CARICHI CONCENTRATI SUI NODI"
e2e_expect_row 2 " SCHEMA DI CARICO  1 "
e2e_expect_row 9 "      1        2      0        -400       0"
e2e_change_nodal_load 1
e2e_keys Enter              # the node as it is
e2e_keys Right BSpace       # Fx " 0": behind the 0, then remove it
e2e_type 15
e2e_keys Enter
e2e_keys Enter              # Fy
e2e_keys Enter              # Mz
e2e_wait_for "CARICHI CONCENTRATI SUI NODI"
e2e_expect_row 9 "      1        2      15       -400       0"
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter

e2e_next "CARICHI CONCENTRATI SUI NODI" "CARICHI DISTRIBUITI SULLE ASTE"
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter
e2e_next " SCHEMA DI CARICO  1 " "CARICHI CONCENTRATI SUI NODI"
e2e_expect_row 2 " SCHEMA DI CARICO  2 "
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter
e2e_next "CARICHI CONCENTRATI SUI NODI" "CARICHI DISTRIBUITI SULLE ASTE"
e2e_wait_for "INVIO - Lascia"
e2e_keys Enter

e2e_next "CARICHI DISTRIBUITI SULLE ASTE" "Si vuole Aggiungere,Eliminare o Modificare uno schema di carico ?"
e2e_expect_row 13 " INVIO = Lascia così     A = Aggiungere     E = Eliminare    M = Modificare "
e2e_keys Enter

status=$(e2e_wait_exit)
[[ $status == 0 ]] || e2e_fail "the program ended with status $status"
e2e_wait_for " CONTROLLARE CON UN EDITOR IL FILE CREATO "
e2e_wait_for "salvato WINKLER.QDX"

expected="$E2E_WORK/expected.QDX"
awk 'NR == 10 { print "0.5\r"; next } NR == 44 { print " 15 \r"; next } { print }' "$original" >"$expected"
cmp -s "$expected" "$file" || {
  diff <(cat -A "$expected") <(cat -A "$file") >&2 || true
  e2e_fail "the file was not written back with exactly the two changes"
}
[[ $(ls -A "$run_dir") == WINKLER.QDX ]] || e2e_fail "other files in the directory: $(ls -A "$run_dir")"
echo "PASS: edit round trip"
