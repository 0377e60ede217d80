<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>main</name>
    <message>
        <source>The results of algotest and logictest kept in a journal folder.</source>
        <translation>Результаты algotest и logictest, сохранённые в папке журнала.</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>папка</translation>
    </message>
    <message>
        <source>The journal folder to open.</source>
        <translation>Папка журнала, которую открыть.</translation>
    </message>
    <message>
        <source>[folder]</source>
        <translation>[папка]</translation>
    </message>
</context>
<context>
    <name>teacher::AnalysisPage</name>
    <message>
        <source>Test to analyse</source>
        <translation>Тест для анализа</translation>
    </message>
    <message>
        <source>&amp;Test:</source>
        <translation>&amp;Тест:</translation>
    </message>
    <message>
        <source>Figures per question</source>
        <translation>Показатели по вопросам</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Answered</source>
        <translation>Ответили</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Верно</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>r</source>
        <translation>r</translation>
    </message>
    <message>
        <source>Common wrong answers</source>
        <translation>Частые неверные ответы</translation>
    </message>
    <message>
        <source>Discrimination: the share right among the strongest 27 % less that among the weakest 27 %</source>
        <translation>Различающая сила: доля верных у сильнейших 27 % минус доля у слабейших 27 %</translation>
    </message>
    <message>
        <source>Point-biserial correlation of the question with the score</source>
        <translation>Точечно-бисериальная корреляция вопроса с баллом</translation>
    </message>
    <message>
        <source>No attempts to analyse.</source>
        <translation>Нет попыток для анализа.</translation>
    </message>
    <message>
        <source>Attempts: %1. Mean: %2 right of %3, standard deviation %4. KR-20: %5.</source>
        <translation>Попыток: %1. Среднее: %2 верных из %3, стандартное отклонение %4. KR-20: %5.</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
</context>
<context>
    <name>teacher::AttemptDialog</name>
    <message>
        <source>Attempt of %1</source>
        <translation>Попытка: %1</translation>
    </message>
    <message>
        <source>Pupil:</source>
        <translation>Ученик:</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Класс:</translation>
    </message>
    <message>
        <source>not given</source>
        <translation>не указан</translation>
    </message>
    <message>
        <source>Computer:</source>
        <translation>Компьютер:</translation>
    </message>
    <message>
        <source>Test:</source>
        <translation>Тест:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Время:</translation>
    </message>
    <message>
        <source>Right answers:</source>
        <translation>Верных ответов:</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>Grade:</source>
        <translation>Оценка:</translation>
    </message>
    <message>
        <source>Checks:</source>
        <translation>Проверки:</translation>
    </message>
    <message>
        <source>nothing found</source>
        <translation>замечаний нет</translation>
    </message>
    <message>
        <source>Answers</source>
        <translation>Ответы</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Answer</source>
        <translation>Ответ</translation>
    </message>
    <message>
        <source>Verdict</source>
        <translation>Итог</translation>
    </message>
    <message>
        <source>(given; text not kept)</source>
        <translation>(дан; текст не сохранён)</translation>
    </message>
    <message>
        <source>not answered</source>
        <translation>нет ответа</translation>
    </message>
    <message>
        <source>right</source>
        <translation>верно</translation>
    </message>
    <message>
        <source>wrong</source>
        <translation>неверно</translation>
    </message>
</context>
<context>
    <name>teacher::AttemptsModel</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>score</source>
        <translation>балл</translation>
    </message>
    <message>
        <source>seat</source>
        <translation>компьютер</translation>
    </message>
    <message>
        <source>owner</source>
        <translation>владелец</translation>
    </message>
    <message>
        <source>no helper</source>
        <translation>без помощника</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Seat</source>
        <translation>Компьютер</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Класс</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Оценка</translation>
    </message>
    <message>
        <source>Wrong questions</source>
        <translation>Неверные вопросы</translation>
    </message>
    <message>
        <source>Marks</source>
        <translation>Отметки</translation>
    </message>
</context>
<context>
    <name>teacher::MainWindow</name>
    <message>
        <source>Results of tests</source>
        <translation>Результаты тестов</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Сообщение</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Страницы</translation>
    </message>
    <message>
        <source>&amp;Attempts</source>
        <translation>&amp;Попытки</translation>
    </message>
    <message>
        <source>Item anal&amp;ysis</source>
        <translation>&amp;Анализ заданий</translation>
    </message>
    <message>
        <source>Counts</source>
        <translation>Счётчики</translation>
    </message>
    <message>
        <source>Journal folder</source>
        <translation>Папка журнала</translation>
    </message>
    <message>
        <source>Reading the journal</source>
        <translation>Чтение журнала</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Тест</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Класс</translation>
    </message>
    <message>
        <source>From day</source>
        <translation>С дня</translation>
    </message>
    <message>
        <source>Until day</source>
        <translation>По день</translation>
    </message>
    <message>
        <source>Name contains</source>
        <translation>Имя содержит</translation>
    </message>
    <message>
        <source>Part of the name</source>
        <translation>Часть имени</translation>
    </message>
    <message>
        <source>Sho&amp;w all</source>
        <translation>Показать &amp;всё</translation>
    </message>
    <message>
        <source>Show all attempts</source>
        <translation>Показать все попытки</translation>
    </message>
    <message>
        <source>Clear every filter</source>
        <translation>Снять все отборы</translation>
    </message>
    <message>
        <source>&amp;Test:</source>
        <translation>&amp;Тест:</translation>
    </message>
    <message>
        <source>C&amp;lass:</source>
        <translation>&amp;Класс:</translation>
    </message>
    <message>
        <source>Fr&amp;om:</source>
        <translation>&amp;От:</translation>
    </message>
    <message>
        <source>&amp;Until:</source>
        <translation>&amp;До:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Имя:</translation>
    </message>
    <message>
        <source>Attempts</source>
        <translation>Попытки</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Open folder…</source>
        <translation>&amp;Открыть папку…</translation>
    </message>
    <message>
        <source>Save all attempts as &amp;CSV…</source>
        <translation>Сохранить все попытки в &amp;CSV…</translation>
    </message>
    <message>
        <source>Save a &amp;web page…</source>
        <translation>Сохранить &amp;веб-страницу…</translation>
    </message>
    <message>
        <source>Save as &amp;PDF…</source>
        <translation>Сохранить в &amp;PDF…</translation>
    </message>
    <message>
        <source>P&amp;rint…</source>
        <translation>&amp;Печать…</translation>
    </message>
    <message>
        <source>Save a class&apos;s &amp;grades for the e-journal…</source>
        <translation>Сохранить &amp;оценки класса для электронного журнала…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Find a name</source>
        <translation>Найти имя</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>The school&apos;s settings file cannot be used, so the default grades apply: %1</source>
        <translation>Файл настроек школы нельзя использовать, поэтому оценки ставятся по обычной шкале: %1</translation>
    </message>
    <message>
        <source>No journal folder is open. Choose one with File, Open folder (Ctrl+O).</source>
        <translation>Папка журнала не открыта. Выберите её: Файл, Открыть папку (Ctrl+O).</translation>
    </message>
    <message>
        <source>The journal folder</source>
        <translation>Папка журнала</translation>
    </message>
    <message>
        <source>All tests</source>
        <translation>Все тесты</translation>
    </message>
    <message>
        <source>All classes</source>
        <translation>Все классы</translation>
    </message>
    <message>
        <source>No class given</source>
        <translation>Класс не указан</translation>
    </message>
    <message>
        <source>Shown %1 of %2 attempts</source>
        <translation>Показано %1 из %2 попыток</translation>
    </message>
    <message>
        <source>marked records: %1</source>
        <translation>записей с отметками: %1</translation>
    </message>
    <message>
        <source>damaged lines skipped: %1</source>
        <translation>пропущено повреждённых строк: %1</translation>
    </message>
    <message>
        <source>files refused: %1</source>
        <translation>отвергнуто файлов: %1</translation>
    </message>
    <message>
        <source>The folder %1 cannot be read: %2</source>
        <translation>Папку %1 нельзя прочитать: %2</translation>
    </message>
    <message>
        <source>The file %1 cannot be read: %2</source>
        <translation>Файл %1 нельзя прочитать: %2</translation>
    </message>
    <message>
        <source>The folder holds no journal yet. New attempts will appear here as they are written.</source>
        <translation>В папке пока нет журнала. Новые попытки появятся здесь, как только будут записаны.</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 нельзя записать: %2</translation>
    </message>
    <message>
        <source>Folder: %1</source>
        <translation>Папка: %1</translation>
    </message>
    <message>
        <source>test %1</source>
        <translation>тест %1</translation>
    </message>
    <message>
        <source>class %1</source>
        <translation>класс %1</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>с %1</translation>
    </message>
    <message>
        <source>until %1</source>
        <translation>по %1</translation>
    </message>
    <message>
        <source>name contains &quot;%1&quot;</source>
        <translation>имя содержит «%1»</translation>
    </message>
    <message>
        <source>All attempts</source>
        <translation>Все попытки</translation>
    </message>
    <message>
        <source>Only: %1</source>
        <translation>Только: %1</translation>
    </message>
    <message>
        <source>Made %1</source>
        <translation>Составлено %1</translation>
    </message>
    <message>
        <source>Save all attempts as CSV</source>
        <translation>Сохранить все попытки в CSV</translation>
    </message>
    <message>
        <source>attempts.csv</source>
        <translation>попытки.csv</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Save a web page</source>
        <translation>Сохранить веб-страницу</translation>
    </message>
    <message>
        <source>results.html</source>
        <translation>результаты.html</translation>
    </message>
    <message>
        <source>Web page (*.html)</source>
        <translation>Веб-страница (*.html)</translation>
    </message>
    <message>
        <source>Save as PDF</source>
        <translation>Сохранить в PDF</translation>
    </message>
    <message>
        <source>results.pdf</source>
        <translation>результаты.pdf</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>The printer could not be used.</source>
        <translation>Принтер не удалось использовать.</translation>
    </message>
    <message>
        <source>A class&apos;s grades</source>
        <translation>Оценки класса</translation>
    </message>
    <message>
        <source>Class:</source>
        <translation>Класс:</translation>
    </message>
    <message>
        <source>Test:</source>
        <translation>Тест:</translation>
    </message>
    <message>
        <source>grades %1 %2.csv</source>
        <translation>оценки %1 %2.csv</translation>
    </message>
    <message>
        <source>Save a class&apos;s grades</source>
        <translation>Сохранить оценки класса</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Results of tests&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;The results that algotest and logictest keep in the school&apos;s journal, for the teacher: the attempts, each attempt&apos;s answers and the item analysis of each test.&lt;/p&gt;&lt;p&gt;Licence: GNU GPL, version 3 or later.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Результаты тестов&lt;/b&gt; %1&lt;/p&gt;&lt;p&gt;Результаты, которые algotest и logictest сохраняют в журнале школы, для учителя: попытки, ответы каждой попытки и анализ заданий каждого теста.&lt;/p&gt;&lt;p&gt;Лицензия: GNU GPL версии 3 или более поздней.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Only from a day</source>
        <translation>Только с дня</translation>
    </message>
    <message>
        <source>Only until a day</source>
        <translation>Только по день</translation>
    </message>
</context>
<context>
    <name>teacher::Printout</name>
    <message>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Answered</source>
        <translation>Ответили</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Верно</translation>
    </message>
    <message>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <source>r</source>
        <translation>r</translation>
    </message>
    <message>
        <source>Common wrong answers</source>
        <translation>Частые неверные ответы</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
    <message>
        <source>Attempts: %1; questions: %2; mean score: %3; standard deviation: %4; KR-20: %5</source>
        <translation>Попыток: %1; вопросов: %2; средний балл: %3; стандартное отклонение: %4; KR-20: %5</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Страница %1 из %2</translation>
    </message>
    <message>
        <source>Share of right answers per question</source>
        <translation>Доля верных ответов по вопросам</translation>
    </message>
    <message>
        <source>Cannot write %1.</source>
        <translation>Нельзя записать %1.</translation>
    </message>
</context>
<context>
    <name>teacher::ShareChart</name>
    <message>
        <source>Share of right answers per question</source>
        <translation>Доля верных ответов по вопросам</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
</TS>
