// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

// The windows that show a picture take its resource path from here as well.
#include "picturefiles.h"

// What each question picture shows, in words, for a pupil who hears the
// window instead of seeing it: a screen reader reads the name when the
// picture is reached and the description on request. Written from the
// element tables in flowcharts.h (every text drawn in a picture is quoted
// here exactly as drawn, which a test checks against those tables); the
// windows' layouts take them from here.
namespace pictures {

struct PictureText {
    const char *name;
    const char *description;
};

// Two nested branches; the question asks for the matching Pascal fragment.
inline constexpr PictureText kForm2Text{
    "Блок-схема к вопросу A2",
    "Блок-схема из двух вложенных ветвлений. Сверху стрелка входит в ромб с условием «ЛВ1». "
    "Из него две ветви. Ветвь «да» уходит влево к прямоугольнику «S1». "
    "Ветвь «нет» уходит вправо к второму ромбу с условием «ЛВ2». "
    "Из ромба «ЛВ2» ветвь «да» ведёт влево к прямоугольнику «S2», ветвь «нет» ведёт вправо к прямоугольнику "
    "«S3». "
    "Линии под «S2» и «S3» сходятся в одну, к ней снизу присоединяется линия из-под «S1», "
    "и общая стрелка ведёт вниз к выходу."};

// A branch nested in the "да" branch of another.
inline constexpr PictureText kForm12Text{
    "Блок-схема к вопросу A13",
    "Блок-схема. Сверху стрелка входит в ромб с условием «U1». "
    "Ветвь «да» уходит влево к прямоугольнику «S1»; из-под «S1» линия идёт вниз к второму ромбу "
    "с условием «U2». "
    "Из ромба «U2» ветвь «да» ведёт влево к прямоугольнику «S2», ветвь «нет» ведёт вправо к прямоугольнику "
    "«S3»; "
    "линии под «S2» и «S3» сходятся в одну. "
    "Ветвь «нет» ромба «U1» уходит вправо и спускается вниз, не проходя ни через один блок, "
    "и внизу соединяется с линией из-под «S2» и «S3». "
    "Общая стрелка ведёт вниз к выходу."};

// A counting loop over the decimal digits of n.
inline constexpr PictureText kForm6Text{
    "Блок-схема к вопросу А8",
    "Блок-схема цикла, по шагам. "
    "1. Овал «Начало». "
    "2. Прямоугольник ввода «Ввод n». "
    "3. Прямоугольник «K:=0». "
    "4. Ромб-условие цикла: «n не равно» «0». Ветвь «да» ведёт вниз к шагу 5, ветвь «нет» уходит вправо "
    "к шагу 8. "
    "5. Ромб-условие «n mod 10 mod 2=1». Ветвь «да» ведёт влево к прямоугольнику «K:=K+1», ветвь «нет» "
    "уходит вправо в обход него; обе ветви сходятся снова. "
    "6. Прямоугольник «n:=n div 10». "
    "7. Линия от него возвращается влево и вверх и стрелкой входит в линию над ромбом шага 4: "
    "условие цикла проверяется снова. "
    "8. Прямоугольник вывода: «вывод» «K». "
    "9. Овал «Конец»."};

// The fragment of a truth table under question А3 of the logic test.
inline constexpr PictureText kTruthTableText{
    "Таблица истинности выражения Y к вопросу А3",
    "Таблица из пяти строк и четырёх столбцов. Заголовок: a, b, c, Y. "
    "Строка 1: a=0, b=0, c=1, Y=0. "
    "Строка 2: a=0, b=1, c=0, Y=1. "
    "Строка 3: a=0, b=1, c=1, Y=0. "
    "Строка 4: a=1, b=0, c=0, Y=1."};

} // namespace pictures
