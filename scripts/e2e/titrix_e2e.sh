#!/usr/bin/env bash
# End-to-end tests of titrix.exe under wine64 on a private Xvfb display,
# driven with the keyboard through xdotool as a user would; what the window
# shows is read with the observer (fields, rows of the pop-ups, positions,
# message texts), and prefs.txt (written at every close) is the record of
# every field.
#
#   scripts/e2e/titrix_e2e.sh [CASE ...]     all cases, or the ones named
#
# Needs the win64 build (build/win64/app/titrix.exe and
# build/win64/tests/e2e/observer.exe). Exit code 0 when every case passed.
set -uo pipefail
source "$(dirname "$0")/lib.sh"

# Focus order of the main window from a fresh start (Tab from no focus):
# TabPanel1, then the focusable controls of the selected page in creation order.
SOLUTION_ORDER=(TabPanel1 calculate_what conc vol result_1 PushButton1 conc_units vol_units result_1_units
                formula_field weight_format)
DILUTION_ORDER=(TabPanel1 stock_conc des_conc des_vol des_vol_units des_conc_units stock_conc_units
                req_vol_units req_vol PushButton2)
# prefs.txt lines (from 1).
declare -A LINE=([save_fields]=1 [conc]=3 [vol]=4 [result_1]=5 [conc_units]=7 [vol_units]=8 [result_1_units]=9
                 [weight_format]=11 [formula_field]=12 [stock_conc]=14 [des_conc]=15 [des_vol]=16 [req_vol]=17
                 [stock_conc_units]=19 [des_conc_units]=20 [des_vol_units]=21 [req_vol_units]=22 [show_mw]=24
                 [calculate_what]=26)

# What the Solutions page shows, in the main window's client coordinates at
# 96 DPI: the row of each quantity, its label, the rows from top to bottom
# in each mode (the calculated one at the bottom) and the tops of a row's
# label and of its field and unit pop-up at each place.
declare -A LABEL=([conc]=Conc.: [vol]=Volume: [result_1]=Mass:)
MODE_ROWS=("conc vol result_1" "result_1 conc vol" "result_1 vol conc")
MODES=("Mass from concentration and volume" "Volume from mass and concentration" "Molarity from mass and volume")
LABEL_TOPS=(142 177 228)
FIELD_TOPS=(144 179 230)
LABEL_LEFT=31 FIELD_LEFT=116 UNITS_LEFT=178
# Controls that stay where they are: left,top.
declare -A AT=([calculate_what]=12,54 [weight_format]=28,110 [formula_field]=116,108
               [stock_conc]=102,92 [des_conc]=102,124 [des_vol]=102,156 [req_vol]=102,208
               [stock_conc_units]=182,94 [des_conc_units]=182,126 [des_vol_units]=182,158 [req_vol_units]=182,210)

# --- Driving the main window ---

MAIN=    # the X window (xdotool)
MAIN_H=  # the same window's handle (observer)
FOCUS=-1  # position in the current focus order, -1: nothing focused yet
ORDER=("${SOLUTION_ORDER[@]}")

start_titrix() {
  DIR=$1
  e2e_launch "$DIR"
  MAIN=$(e2e_wait_window Titrix) || return 1
  e2e_look && MAIN_H=$(e2e_pick_one "main window" 2 1=window 11="$MAIN") || return 1
  FOCUS=-1
  ORDER=("${SOLUTION_ORDER[@]}")
}

# Moves the focus to CONTROL with Tab.
focus() {
  local target=-1 i
  for i in "${!ORDER[@]}"; do [ "${ORDER[$i]}" = "$1" ] && target=$i; done
  [ $target -ge 0 ] || { e2e_fail "no control $1 in the focus order"; return 1; }
  local n=$(((target - FOCUS + ${#ORDER[@]}) % ${#ORDER[@]}))
  [ $FOCUS -lt 0 ] && n=$((target + 1))
  for ((i = 0; i < n; ++i)); do e2e_keys "$MAIN" Tab; done
  FOCUS=$target
}

field() {  # field NAME TEXT
  focus "$1" && e2e_type "$MAIN" "$2"
}

popup() {  # popup NAME INDEX: the list opened with Alt+Down, the row chosen with the arrows
  focus "$1" || return 1
  e2e_keys "$MAIN" alt+Down && e2e_wait_popup >/dev/null || return 1
  local keys=(Home) i
  for ((i = 0; i < $2; ++i)); do keys+=(Down); done
  xdotool key --delay 60 "${keys[@]}" Return
  e2e_wait_no_popup
}

dilution_page() {  # the tab's keyboard path: focus the tabs, then the right arrow
  focus TabPanel1 && e2e_keys "$MAIN" Right
  ORDER=("${DILUTION_ORDER[@]}")
  FOCUS=0
}

menu() {  # menu ALT-KEY DOWNS: opens the menu by keyboard, chooses the item
  e2e_keys "$MAIN" "alt+$1" && e2e_wait_popup >/dev/null || return 1
  local keys=() i
  for ((i = 0; i < $2; ++i)); do keys+=(Down); done
  xdotool key --delay 60 "${keys[@]}" Return
  e2e_wait_no_popup
}

calculate() { e2e_keys "$MAIN" Return; }  # the default button

# The message box that must appear now, over the main window, says TEXT
# (escaped as the observer prints it: \r\n a line end); Return answers it.
answer_message() {
  e2e_wait_message || return 1
  e2e_expect "message" "$1" "$E2E_BOX_TEXT" && e2e_expect "message title" Titrix "$E2E_BOX_TITLE" &&
    e2e_expect "message owner" "$MAIN_H" "$E2E_BOX_OWNER" || return 1
  e2e_answer_message
}

quit() {
  e2e_keys "$MAIN" ctrl+q
  local code
  code=$(e2e_wait_exit) || return 1
  e2e_expect "exit code" 0 "$code"
}

expect_line() {  # expect_line CONTROL VALUE
  e2e_expect "prefs.txt ${1} (line ${LINE[$1]})" "$2" "$(e2e_prefs_line "$DIR" "${LINE[$1]}")"
}

# --- Reading the main window (from the listing in E2E_SEEN) ---

# The text of the main window's visible control of CLASS at LEFT,TOP.
shown() {  # shown CLASS LEFT,TOP
  e2e_pick_one "$1 at $2" 12 1=control 3="$MAIN_H" '5~^visible' 6="$1" 7="${2%,*}" 8="${2#*,}"
}

# The rows of the visible pop-up at LEFT,TOP, "|" between them, and the selected one's index.
popup_at() {
  e2e_pick_one "pop-up at $1" 2 1=control 3="$MAIN_H" '5~^visible' 6=ComboBox 7="${1%,*}" 8="${1#*,}"
}
popup_rows() {
  local combo
  combo=$(popup_at "$1") && e2e_pick 5 1=item 2="$combo" | paste -sd'|'
}
popup_selected() {
  local combo
  combo=$(popup_at "$1") && e2e_pick 3 1=item 2="$combo" 4=selected
}

expect_shown() {  # expect_shown LABEL EXPECTED CLASS LEFT,TOP
  local text
  text=$(shown "$3" "$4") && e2e_expect "on the screen, $1" "$2" "$text"
}

expect_selected() {  # expect_selected LABEL INDEX LEFT,TOP
  local index
  index=$(popup_selected "$3") && e2e_expect "on the screen, the row selected in $1" "$2" "$index"
}

# The Solutions page's rows as MODE places them: at each place the row's
# label, its field showing FIELDS[name] and its pop-up with the row
# UNITS[name] selected (associative arrays of the caller).
expect_rows_placed() {  # expect_rows_placed MODE
  local rows=(${MODE_ROWS[$1]}) p name
  for p in 0 1 2; do
    name=${rows[$p]}
    expect_shown "label at place $p" "${LABEL[$name]}" QL_Pane "$LABEL_LEFT,${LABEL_TOPS[$p]}" &&
      expect_shown "$name field at place $p" "${FIELDS[$name]}" RichEdit20W "$FIELD_LEFT,${FIELD_TOPS[$p]}" &&
      expect_selected "${name} units at place $p" "${UNITS[$name]}" "$UNITS_LEFT,${FIELD_TOPS[$p]}" || return 1
  done
  expect_selected calculate_what "$1" "${AT[calculate_what]}" &&
    expect_shown "calculate_what" "${MODES[$1]}" ComboBox "${AT[calculate_what]}"
}

# --- Cases ---

# solution FORMULA MODE CONC CONC-UNIT VOL VOL-UNIT MASS MASS-UNIT RESULT-FIELD RESULT
solution() {
  start_titrix "$(e2e_folder "solution-$1-$2")" || return 1
  [ "$2" != 0 ] && { popup calculate_what "$2" || return 1; }
  field formula_field "$1" && field conc "$3" && popup conc_units "$4" && field vol "$5" && popup vol_units "$6" &&
    field result_1 "$7" && popup result_1_units "$8" && focus formula_field && calculate || return 1
  # The result shows in the bottom row's field; every other field shows what was typed.
  local -A FIELDS=([conc]=$3 [vol]=$5 [result_1]=$7) UNITS=([conc]=$4 [vol]=$6 [result_1]=$8)
  FIELDS[$9]=${10}
  e2e_look_for --window "$MAIN_H" --kind control --class RichEdit20W --at "$FIELD_LEFT,${FIELD_TOPS[2]}" \
    --text "${10}" && expect_rows_placed "$2" &&
    expect_shown formula_field "$1" RichEdit20W "${AT[formula_field]}" && quit || return 1
  expect_line "$9" "${10}" && expect_line calculate_what "$2" && expect_line formula_field "$1"
}

case_solutions() {
  local failed=0
  # Mass from concentration and volume (gram 1, milligram 2).
  solution H2O 0 2 1 100 2 "" 1 result_1 0.003603 || failed=1
  solution C6H12O6 0 1 0 0.5 1 "" 2 result_1 90078 || failed=1
  solution NaCl 0 150 1 2 1 "" 1 result_1 17.53193 || failed=1
  # Volume from mass and concentration.
  solution H2O 1 2 0 "" 2 36.03 1 vol 1000 || failed=1
  solution C6H12O6 1 1 1 "" 1 180.156 2 vol 1 || failed=1
  solution NaCl 1 100 1 "" 2 5.843977 1 vol 1000 || failed=1
  # Molarity from mass and volume.
  solution H2O 2 "" 0 500 2 18.015 1 conc 2 || failed=1
  solution C6H12O6 2 "" 1 1 1 90.078 1 conc 500 || failed=1
  solution NaCl 2 "" 2 100 2 584.3977 2 conc 100000 || failed=1
  return $failed
}

case_dilution() {
  start_titrix "$(e2e_folder dilution)" || return 1
  dilution_page && field stock_conc 1 && popup stock_conc_units 5 && field des_conc 100 && field des_vol 50 &&
    focus des_vol && calculate || return 1
  e2e_look_for --window "$MAIN_H" --kind control --class RichEdit20W --at "${AT[req_vol]}" --text 5 --state visible &&
    expect_shown stock_conc 1 RichEdit20W "${AT[stock_conc]}" && expect_shown des_conc 100 RichEdit20W "${AT[des_conc]}" &&
    expect_shown des_vol 50 RichEdit20W "${AT[des_vol]}" && expect_selected stock_conc_units 5 "${AT[stock_conc_units]}" &&
    expect_shown stock_conc_units molar ComboBox "${AT[stock_conc_units]}" && quit || return 1
  expect_line req_vol 5 && expect_line stock_conc_units 5 && expect_line des_conc_units 4
}

case_weak_stock() {
  start_titrix "$(e2e_folder weak-stock)" || return 1
  dilution_page && field stock_conc 10 && field des_conc 20 && field des_vol 1 && focus des_vol && calculate || return 1
  # The box says it in two parts, an empty line between; the field already reads Infinity.
  answer_message 'Stock solution concentration must be greater than\r\n\r\nor equal to final solution concentration.' &&
    expect_shown req_vol Infinity RichEdit20W "${AT[req_vol]}" && quit || return 1
  expect_line req_vol Infinity
}

case_molecular_weight_message() {
  start_titrix "$(e2e_folder mw-message)" || return 1
  menu p 0 && field formula_field H2O && field conc 1 && field vol 1 && popup vol_units 1 && focus formula_field &&
    calculate || return 1
  # Shown once the sum is complete, the mass already in its field.
  answer_message 'M.W. is 18.015 g/mol' &&
    expect_shown result_1 0.018015 RichEdit20W "$FIELD_LEFT,${FIELD_TOPS[2]}" && quit || return 1
  expect_line show_mw True && expect_line result_1 0.018015
}

case_parentheses() {
  start_titrix "$(e2e_folder parentheses)" || return 1
  field formula_field '(CH2O)6' && field conc 1 && field vol 1 && popup vol_units 1 && focus formula_field &&
    calculate && answer_message 'Please enter formulas in the form of C6H12O6, not (CH2O)6.' && quit
}

case_remember_fields() {
  start_titrix "$(e2e_folder remember)" || return 1
  local first="$DIR/prefs.first"
  menu p 1 && popup calculate_what 2 && field formula_field NaCl && field conc 2 && popup conc_units 2 &&
    field vol 3 && field result_1 4 && dilution_page && field stock_conc 5 && field des_conc 6 && field des_vol 7 &&
    popup des_vol_units 3 && quit || return 1
  cp "$DIR/prefs.txt" "$first"
  expect_line save_fields True && expect_line conc_units 2 && expect_line calculate_what 2 || return 1
  # The second run shows everything restored and writes it back unchanged.
  start_titrix "$DIR" || return 1
  local -A FIELDS=([conc]=2 [vol]=3 [result_1]=4) UNITS=([conc]=2 [vol]=2 [result_1]=1)
  expect_rows_placed 2 && expect_shown formula_field NaCl RichEdit20W "${AT[formula_field]}" && dilution_page &&
    e2e_look_for --window "$MAIN_H" --kind control --class RichEdit20W --at "${AT[stock_conc]}" --state visible &&
    expect_shown stock_conc 5 RichEdit20W "${AT[stock_conc]}" && expect_shown des_conc 6 RichEdit20W "${AT[des_conc]}" &&
    expect_shown des_vol 7 RichEdit20W "${AT[des_vol]}" && expect_selected des_vol_units 3 "${AT[des_vol_units]}" &&
    quit || return 1
  cmp -s "$first" "$DIR/prefs.txt" || e2e_fail "the second run did not restore every field"
}

# Every pop-up's rows in order and the row selected at a fresh start; the
# Dilutions page's ones once it shows.
case_popups() {
  start_titrix "$(e2e_folder popups)" || return 1
  local failed=0
  rows() {  # rows NAME LEFT,TOP INDEX ROW...: the pop-up shows ROW... with INDEX selected
    local name=$1 at=$2 index=$3
    shift 3
    e2e_expect "$name rows" "$(IFS='|'; echo "$*")" "$(popup_rows "$at")" && expect_selected "$name" "$index" "$at" ||
      failed=1
  }
  rows calculate_what "${AT[calculate_what]}" 0 "${MODES[@]}"
  rows weight_format "${AT[weight_format]}" 0 Formula Weight
  rows conc_units "$UNITS_LEFT,${FIELD_TOPS[0]}" 1 molar millimolar micromolar nanomolar picomolar femtomolar
  rows vol_units "$UNITS_LEFT,${FIELD_TOPS[1]}" 2 kiloliter liter milliliter microliter
  rows result_1_units "$UNITS_LEFT,${FIELD_TOPS[2]}" 1 kilogram gram milligram microgram
  dilution_page && e2e_look_for --window "$MAIN_H" --kind control --class ComboBox --at "${AT[stock_conc_units]}" \
    --state visible || return 1
  local name
  for name in stock_conc_units des_conc_units; do
    rows $name "${AT[$name]}" 4 femtomolar picomolar nanomolar micromolar millimolar molar
  done
  for name in des_vol_units req_vol_units; do
    rows $name "${AT[$name]}" 2 nanoliter microliter milliliter liter
  done
  quit && return $failed
}

# The rows move as the mode says, each with its label, the number typed in
# its field and its unit.
case_row_positions() {
  start_titrix "$(e2e_folder rows)" || return 1
  local -A FIELDS=([conc]=11 [vol]=22 [result_1]=33) UNITS=([conc]=1 [vol]=2 [result_1]=1)
  field conc 11 && field vol 22 && field result_1 33 || return 1
  local mode bottom
  for mode in 1 2 0; do
    bottom=${MODE_ROWS[$mode]##* }
    popup calculate_what $mode &&
      e2e_look_for --window "$MAIN_H" --kind control --class QL_Pane --at "$LABEL_LEFT,${LABEL_TOPS[2]}" \
        --text "${LABEL[$bottom]}" --state visible &&
      expect_rows_placed $mode || return 1
  done
  quit
}

# Six lines; the box splits them at the first line end, an empty line between
# the parts. The archive's name carries the project's version.
missing_elements_message() {
  local version
  version=$(sed -n 's/^project(Titrix VERSION \([0-9.]*\).*/\1/p' "$E2E_ROOT/CMakeLists.txt")
  printf '%s' 'The file elements.txt must be available in the same\r\n\r\n' \
    'directory that the application is running from.\r\n \r\n' \
    'If you cannot find this file, vist:\r\n' \
    "the release archive titrix-$version-win64.zip (or -win32.zip)\\r\\n" \
    'to download another copy.'
}

case_missing_elements() {
  DIR=$(e2e_folder missing-elements)
  rm "$DIR/elements.txt"
  printf 'True\r\n \r\n1\r\n2\r\n3\r\n' >"$DIR/prefs.txt"
  cp "$DIR/prefs.txt" "$DIR/prefs.before"
  e2e_launch "$DIR"
  local code
  # The first window shown is the message, untitled and owned by none; the
  # main window stays hidden.
  e2e_wait_other_window >/dev/null && e2e_wait_message || return 1
  e2e_expect "message" "$(missing_elements_message)" "$E2E_BOX_TEXT" && e2e_expect "message title" "" "$E2E_BOX_TITLE" &&
    e2e_expect "message owner" 0x0 "$E2E_BOX_OWNER" &&
    e2e_expect "main windows shown" "" "$(e2e_pick 2 1=window 6=QLWindow '5~^visible')" || return 1
  e2e_answer_message
  code=$(e2e_wait_exit) || return 1
  e2e_expect "exit code" 0 "$code" || return 1
  cmp -s "$DIR/prefs.before" "$DIR/prefs.txt" || e2e_fail "prefs.txt was changed"
}

case_help_window() {
  start_titrix "$(e2e_folder help)" || return 1
  # The second time from the main window made active again, as a user
  # clicks it; the help window comes to the front instead of a second one.
  # The second choice is done once a help window is in front again: then
  # exactly one is shown, the first.
  menu h 0 && e2e_look_for --kind window --text "Titrix Help" --state visible || return 1
  local first
  first=$(e2e_pick_one "help window" 2 1=window 12="Titrix Help") || return 1
  e2e_activate "$MAIN" && e2e_look_for --handle "$MAIN_H" --state foreground && menu h 0 &&
    e2e_look_for --kind window --text "Titrix Help" --state foreground || return 1
  e2e_expect "help windows shown" "$first" "$(e2e_pick 2 1=window 12="Titrix Help" '5~^visible')" && quit
}

# The help tag of "Mass:" shows as a tool tip while the pointer rests on
# the label, with the text as given.
case_help_tag() {
  start_titrix "$(e2e_folder help_tag)" || return 1
  local label
  label=$(e2e_pick_one '"Mass:" label' 2 1=control 6=QL_Pane 12=Mass:) || return 1
  e2e_rest_on "$label" &&
    e2e_look_for --kind window --class tooltips_class32 --state visible \
      --text "If the mass is being calculated, this value displays the mass that must be added to a solution to produce a given concentration" &&
    quit
}

# Damaged files: Titrix reads what it can without a message, shows its
# window, never hangs or crashes, and a close writes a valid prefs.txt.
damaged() {  # damaged FILE NAME: FILE (elements.txt or prefs.txt) gets the bytes on stdin
  e2e_log "  $1: $2"
  DIR=$(e2e_folder "damaged-$1-$2")
  cat >"$DIR/$1"
  e2e_launch "$DIR"
  local main code
  main=$(e2e_wait_window Titrix)
  e2e_look || return 1
  # A message would stop the start (or stand in for the window): it fails
  # the case with what it says, never answered blindly.
  if [ -n "$(e2e_pick 2 1=window 6=#32770 '5~^visible')" ]; then
    e2e_fail "$1 $2: a message: $(e2e_pick 12 1=control 6=Static 11=65535)"
    return 1
  fi
  [ -n "$main" ] || { e2e_fail "$1 $2: no window"; return 1; }
  # One press, also while a start is still busy with a huge file.
  e2e_keys "$main" ctrl+q
  code=$(e2e_wait_exit) || return 1
  e2e_expect "$1 $2: exit code" 0 "$code" || return 1
  valid_prefs "$1 $2"
}

# prefs.txt as every close writes it: 26 lines, the two menu flags True or
# False, the four mode and pop-up lines numbers.
valid_prefs() {
  e2e_expect "$1: prefs.txt lines" 26 "$(tr -cd '\n' <"$DIR/prefs.txt" | wc -c)" || return 1
  local name
  for name in save_fields show_mw; do
    case $(e2e_prefs_line "$DIR" "${LINE[$name]}") in True | False) ;; *) e2e_fail "$1: $name is not a flag"; return 1 ;; esac
  done
  for name in conc_units vol_units result_1_units calculate_what; do
    [[ $(e2e_prefs_line "$DIR" "${LINE[$name]}") =~ ^-?[0-9]+$ ]] || { e2e_fail "$1: $name is not a number"; return 1; }
  done
}

case_damaged_files() {
  local failed=0 file
  # What a failed kind left running is ended before the next.
  kind() { damaged "$@" || { failed=1; e2e_end_programs; }; }
  for file in elements.txt prefs.txt; do
    head -c 65536 /dev/urandom | kind "$file" random
    head -c 4096 /dev/zero | kind "$file" nul
    { printf 'True\r\n \r\n'; head -c 10485760 /dev/zero | tr '\0' 'x'; printf '\r\n'; } | kind "$file" long-line
    { for i in $(seq 10000); do printf 'H\tHydrogen\t1.008\r\n'; done; } | kind "$file" many-lines
    head -c 100000 /dev/zero | tr '\0' '\r' | kind "$file" only-cr
  done
  return $failed
}

# --- Quitting and closing while Titrix calculates ---

# A formula that keeps Titrix busy far longer than a request takes to end
# it (about 18 s under wine64): a single H first, so that the result field
# changes at once, then counts of 3,000,000 atoms, each atom added on its
# own. SHORT_FORMULA (about 5 s) is the one left to finish; its sum stops
# growing at 1.000000e+7, where adding 1.008 no longer changes seven digits.
LONG_FORMULA=H$(printf 'H3000000%.0s' {1..24})
SHORT_FORMULA=H$(printf 'H3000000%.0s' {1..6})
SHORT_MW=1.000000e+7 SHORT_MASS=10  # g/mol; g in 1 mL of 1 mM
BEFORE=7        # the mass field before the press
QUIT_SECONDS=5  # a request ends the program within this, however long the formula

# prefs.txt remembering the fields: 1 mM, 1 mL, a mass of BEFORE g, FORMULA,
# mode 0 (mass), "Show Calculated M.W." SHOW_MW (True or False).
busy_prefs() {  # busy_prefs FORMULA SHOW_MW
  printf '%s\r\n' True " " 1 1 "$BEFORE" " " 1 2 1 " " 0 "$1" " " "" "" "" "" " " 4 4 2 2 " " "$2" " " 0
}

# Starts Titrix in a fresh folder NAME with FORMULA restored, and reads the
# handles of the result field (RESULT_H) and the Calculate button (BUTTON_H).
start_restored() {  # start_restored NAME FORMULA SHOW_MW
  local dir
  dir=$(e2e_folder "$1") && busy_prefs "$2" "$3" >"$dir/prefs.txt" && start_titrix "$dir" || return 1
  expect_shown formula_field "$2" RichEdit20W "${AT[formula_field]}" &&
    expect_shown result_1 "$BEFORE" RichEdit20W "$FIELD_LEFT,${FIELD_TOPS[2]}" || return 1
  RESULT_H=$(e2e_pick_one "result field" 2 1=control 3="$MAIN_H" '5~^visible' 7="$FIELD_LEFT" 8="${FIELD_TOPS[2]}") &&
    BUTTON_H=$(e2e_pick_one "Calculate" 2 1=control 3="$MAIN_H" '5~^visible' 6=Button 12=Calculate)
}

# Presses Calculate as START says (return: the key; click: another
# program's BM_CLICK) and waits until the result field has left BEFORE.
begin_calculation() {  # begin_calculation START
  case $1 in
    return) calculate ;;
    click) e2e_click "$BUTTON_H" ;;
    *) e2e_fail "no way to start '$1'"; return 1 ;;
  esac || return 1
  e2e_wait_text_not "$RESULT_H" "$BEFORE" >/dev/null
}

# One request to end the program: a key, a click on the close box at
# CLOSE_BOX ("X Y"), or a message posted by another program.
request_end() {  # request_end REQUEST
  case $1 in
    ctrl+q | alt+F4) e2e_keys "$MAIN" "$1" ;;
    close-box) xdotool mousemove ${CLOSE_BOX% *} ${CLOSE_BOX#* } click 1 ;;
    close | syscommand-close) e2e_post "$MAIN_H" "$1" ;;
    *) e2e_fail "no request '$1'"; return 1 ;;
  esac
}

# The calculation begun by START, REQUEST once it runs: the program ends with
# 0 within QUIT_SECONDS and writes prefs.txt anew with the mass as it was
# before the press, never a partial sum, beside the whole formula.
quit_while_calculating() {  # quit_while_calculating START REQUEST
  e2e_log "  $1, then $2"
  start_restored "busy-$1-$2" "$LONG_FORMULA" False || return 1
  # Read once; only the close can bring it back.
  rm "$DIR/prefs.txt"
  # Asked before the press: the window answers each hit test within a tick meanwhile.
  CLOSE_BOX=$(e2e_close_box "$MAIN_H") || return 1
  begin_calculation "$1" && request_end "$2" || return 1
  local code
  code=$(E2E_TIMEOUT=$QUIT_SECONDS e2e_wait_exit) || { e2e_fail "$1, $2: still running after ${QUIT_SECONDS} s"; return 1; }
  e2e_expect "$1, $2: exit code" 0 "$code" || return 1
  [ -f "$DIR/prefs.txt" ] || { e2e_fail "$1, $2: prefs.txt was not written"; return 1; }
  valid_prefs "$1, $2" && expect_line result_1 "$BEFORE" &&
    expect_line formula_field "$LONG_FORMULA"
}

case_quit_while_calculating() {
  local failed=0 row
  # START REQUEST: the user's Return or another program's click, then one
  # key, one click or one posted message.
  for row in "return ctrl+q" "return close-box" "return close" "return syscommand-close" "return alt+F4" \
             "click close" "click syscommand-close" "click ctrl+q"; do
    quit_while_calculating $row || { failed=1; e2e_end_programs; }
  done
  return $failed
}

# Return pressed again while the calculation runs is refused: one M.W. box,
# which stays until it is answered, and no second calculation after it.
case_calculate_twice() {
  start_restored busy-twice "$SHORT_FORMULA" True || return 1
  # The second press comes within a second of the first, seconds before the end.
  begin_calculation return && calculate && e2e_wait_message || return 1
  e2e_expect "message" "M.W. is $SHORT_MW g/mol" "$E2E_BOX_TEXT" && e2e_expect "message title" Titrix "$E2E_BOX_TITLE" &&
    e2e_expect "message owner" "$MAIN_H" "$E2E_BOX_OWNER" || return 1
  one_box() { e2e_expect "message boxes shown" "$E2E_BOX" "$(e2e_pick 2 1=window 6=#32770 '5~^visible')"; }
  e2e_hold 3 one_box && e2e_answer_message || return 1
  # A second calculation would write 1.008e-6 g, its first H, at once.
  no_second() {
    e2e_expect "message boxes shown" "" "$(e2e_pick 2 1=window 6=#32770 '5~^visible')" &&
      expect_shown result_1 "$SHORT_MASS" RichEdit20W "$FIELD_LEFT,${FIELD_TOPS[2]}"
  }
  e2e_hold 3 no_second && quit || return 1
  expect_line result_1 "$SHORT_MASS" && expect_line show_mw True
}

# A prefs.txt that cannot be written (read-only; wine refuses the write by
# the permission bits, even to root) is reported at the Ctrl+Q, when idle
# and while calculating; the program still ends with 0 and the file stays.
read_only_prefs() {  # read_only_prefs idle|calculating
  e2e_log "  $1"
  start_restored "read-only-$1" "$LONG_FORMULA" False || return 1
  # A 27th line, which a write of the 26 would drop.
  printf 'kept\r\n' >>"$DIR/prefs.txt"
  chmod 444 "$DIR/prefs.txt" && cp "$DIR/prefs.txt" "$DIR/prefs.before" || return 1
  if [ "$1" = calculating ]; then begin_calculation return || return 1; fi
  # Shown as the window closes, over it, its mass already back at BEFORE.
  e2e_keys "$MAIN" ctrl+q && E2E_TIMEOUT=$QUIT_SECONDS e2e_wait_message || return 1
  e2e_expect "$1: message" "prefs.txt in Titrix's folder cannot be written: access is denied (it may be read-only, a folder, or in a folder that cannot be written).\r\n\r\nThe fields and preferences of this session are not remembered." "$E2E_BOX_TEXT" &&
    e2e_expect "$1: message title" Titrix "$E2E_BOX_TITLE" && e2e_expect "$1: message owner" "$MAIN_H" "$E2E_BOX_OWNER" &&
    expect_shown "result_1 under the message" "$BEFORE" RichEdit20W "$FIELD_LEFT,${FIELD_TOPS[2]}" &&
    e2e_answer_message || return 1
  local code
  code=$(E2E_TIMEOUT=$QUIT_SECONDS e2e_wait_exit) || return 1
  e2e_expect "$1: exit code" 0 "$code" || return 1
  cmp -s "$DIR/prefs.before" "$DIR/prefs.txt" || e2e_fail "$1: the read-only prefs.txt was changed"
}

case_read_only_prefs() {
  local failed=0 when
  for when in idle calculating; do
    read_only_prefs $when || { failed=1; e2e_end_programs; }
  done
  return $failed
}

ALL=(solutions popups row_positions dilution weak_stock molecular_weight_message parentheses remember_fields
     missing_elements help_window help_tag damaged_files quit_while_calculating calculate_twice read_only_prefs)

main() {
  local file
  for file in "$E2E_EXE" "$E2E_OBSERVER"; do
    [ -f "$file" ] || { e2e_log "no $file: build the win64 preset first"; return 1; }
  done
  e2e_start_session || { e2e_stop_session; return 1; }
  trap e2e_stop_session EXIT
  local cases=("$@") passed=0 failed=()
  [ ${#cases[@]} -gt 0 ] || cases=("${ALL[@]}")
  for c in "${cases[@]}"; do
    e2e_log "case $c"
    if "case_$c"; then passed=$((passed + 1)); else failed+=("$c"); fi
    e2e_end_programs  # nothing of a failed case stays behind
  done
  e2e_log "$passed passed, ${#failed[@]} failed${failed:+: ${failed[*]}}"
  [ ${#failed[@]} -eq 0 ]
}

main "$@"
