<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CommandLine</name>
    <message>
        <source>Zavav: 三つの設定によるベルの実験のシミュレータ。</source>
        <translation>Zavav: a simulator of the three-setting Bell experiment.</translation>
    </message>
    <message>
        <source>オプション</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>この説明を表示して終了する</source>
        <translation>Print this help and exit</translation>
    </message>
    <message>
        <source>版を表示して終了する</source>
        <translation>Print the version and exit</translation>
    </message>
    <message>
        <source>画面の言語 (既定: 環境の言語が英語なら en、ほかは ja)</source>
        <translation>Language of the interface (default: en when the locale's language is English, else ja)</translation>
    </message>
    <message>
        <source>使い方</source>
        <translation>Usage</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Zavavのﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About Zavav</translation>
    </message>
    <message>
        <source>Zavav のﾊﾞｰｼﾞｮﾝ情報(&amp;A)...</source>
        <translation>&amp;About Zavav...</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>クリア</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>隠れた変数の選択</source>
        <translation>Instruction sets</translation>
    </message>
    <message>
        <source>１と５を使用しない</source>
        <translation>Without 1 and 5</translation>
    </message>
    <message>
        <source>１と５を使用する</source>
        <translation>With 1 and 5</translation>
    </message>
    <message>
        <source>実行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>共通変数</source>
        <translation>Inst. set</translation>
    </message>
    <message>
        <source>測定（L）</source>
        <translation>Sett. (L)</translation>
    </message>
    <message>
        <source>測定（R）</source>
        <translation>Sett. (R)</translation>
    </message>
    <message>
        <source>変数（L）</source>
        <translation>Ans. (L)</translation>
    </message>
    <message>
        <source>変数（R）</source>
        <translation>Ans. (R)</translation>
    </message>
    <message>
        <source>スピン（L）</source>
        <translation>Spin (L)</translation>
    </message>
    <message>
        <source>スピン（R）</source>
        <translation>Spin (R)</translation>
    </message>
    <message>
        <source>異スピン</source>
        <translation>Unlike</translation>
    </message>
    <message>
        <source>変数の出現回数</source>
        <translation>Instruction sets</translation>
    </message>
    <message>
        <source>左の観測方法</source>
        <translation>Left settings</translation>
    </message>
    <message>
        <source>右の観測方法</source>
        <translation>Right settings</translation>
    </message>
    <message>
        <source>異スピンの出現回数</source>
        <translation>Unlike spin count</translation>
    </message>
    <message>
        <source>異スピンの出現確率</source>
        <translation>Unlike spin rate</translation>
    </message>
    <message>
        <source>隠れた変数の使用</source>
        <translation>Hidden variables</translation>
    </message>
    <message>
        <source>使用する</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>使用しない</source>
        <translation>Not used</translation>
    </message>
    <message>
        <source>ベルの不等式シミュレータ</source>
        <translation>Bell Inequality Simulator</translation>
    </message>
    <message>
        <source>整数を入力してください。</source>
        <translation>Enter a whole number.</translation>
    </message>
    <message>
        <source>数字を入力してください。</source>
        <translation>Enter a number.</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
</context>
</TS>
