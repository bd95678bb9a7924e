#pragma once
// Expected web texts of the test fixture, written out line by line from the
// pages' tables; "{SiteUrl}" and the like stand for the site's settings and
// "{R}" for the race number, "{C1}".."{C12}" for the classes of the race links.
// Lines are separated by "\n" here; the files end every line with CR LF.

namespace kov::testing {

inline const char* const kYosouPageGolden = R"golden(<!DOCTYPE html>

<html>
<head>
<meta charset="UTF-8">
<meta name="Keywords" content="無料競馬予想,無料予想,競馬,競馬予想">
<meta name="Description" content="毎週開催されるJRA競馬1R～3Rまでの競馬予想を無料で公開！稀に全レースを公開することも！？">
<title>無料競馬予想｜中山｜1回中山2日｜1R</title>
<link rel="stylesheet" type="text/css" href="../css/common.css">
<link rel="shortcut icon" href="../images/favicon.png">
</head>
<body>

<div id="wraptop">
 <div id="header_bk">
  <div id="header">
  <h1>無料競馬予想｜中山｜1回中山2日｜1R</h1>
    <div id="logo">
     <a href="/"><img class="bdrad bdweb bdmoz" src="../images/logo.png" alt="競馬ヴォルカ" width="316" height="100"></a>
    </div><!--// logo-->
     <div id="globalnavi">
         <ul>
         <li><a href="{SiteUrl}/expectation" class="fS11 bggray" title="競馬予想">競馬予想</a></li>
         <li><a href="{SiteUrl}/game" class="fS11" title="競馬ゲーム">競馬ゲーム</a></li>
         <li><a href="{SiteUrl}/bet" class="fS10" title="馬券の買い方">馬券の買い方</a></li>
         <li><a href="{SiteUrl}/horse_race" class="fS11" title="競馬">競馬</a></li>
         <li><a href="{SiteUrl}/daxi" class="fS11" title="競馬理論">競馬理論</a></li>
         <li><a href="{SiteUrl}/horse" class="fS11" title="競走馬">競走馬</a></li>
         <li><a href="{SiteUrl}/jockey" class="fS11" title="騎手">騎手</a></li>
         <li><a href="{SiteUrl}/track" class="fS11" title="競馬場">競馬場</a></li>
         <li><a href="{SiteUrl}/state" class="fS11" title="馬場状態">馬場状態</a></li>
         </ul>
     </div><!--// globalnavi-->
   </div><!--// header-->
  </div><!--// header_bk-->

  <div id="container_bk" class="pb30">
   <div id="container">

<div id="pan"><a href="/">ホーム</a>&nbsp;/&nbsp;<a href="{SiteUrl}/expectation">競馬予想</a>&nbsp;/&nbsp;中山</div><!--// pan-->

<div id="maincol" class="clear">
<!-- 本文はここから始まっています -->
<h2 class="b f18"><img src="../images/subicon.png" align="left">無料競馬予想</h2>
<p class="mt10 ml8 lh20">
<b>2026年1月6日(火)</b>
</p>
<div id="yosounavi">
     <ul>
         <li><a href="{SiteUrl}/expectation/20260106_nakayama.html" class=""></a></li>
         <li><a href="{SiteUrl}/expectation/20260106_hanshin.html" class=""></a></li>
         <li><a href="{SiteUrl}/expectation/20260106_chukyo.html" class=""></a></li>
     </ul>
</div><!--// yosounavi-->

<table class="raceList">
    <tr>
        <td class="bgnabygreen"><a href="{SiteUrl}/expectation/20260106_nakayama_r1.html" title="1R">1R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r2.html" title="2R">2R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r3.html" title="3R">3R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r4.html" title="4R">4R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r5.html" title="5R">5R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r6.html" title="6R">6R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r7.html" title="7R">7R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r8.html" title="8R">8R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r9.html" title="9R">9R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r10.html" title="10R">10R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r11.html" title="11R">11R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r12.html" title="12R">12R</a></td>
    </tr>
</table>

<p class="mt5 ml8 lh20">
<b>1R<br />
&nbsp;&nbsp;&nbsp;芝&nbsp;&nbsp;&nbsp;2000m&nbsp;&nbsp;&nbsp;発走&nbsp;09：50<br /><br />
<img src="../images/arrow.png" alt="arrow">予想・買い目</b>
</p>
<table class="yosouList">
    <tr>
        <th bgcolor="#DCDCDC">単勝・複勝</th>
        <td>出馬表の予想順位を参考にして下さい</td>
    </tr>
    <tr>
        <th bgcolor="#DCDCDC">馬連・馬単</th>
        <td>3-8&nbsp;・&nbsp;5-3&nbsp;・&nbsp;11-8&nbsp;・&nbsp;3-1&nbsp;・&nbsp;8-12&nbsp;・&nbsp;5-11</td>
    </tr>
    <tr>
        <th bgcolor="#DCDCDC">３連複・３連単</th>
        <td>3-8-5&nbsp;・&nbsp;3-11-8&nbsp;・&nbsp;8-5-1&nbsp;・&nbsp;5-3-11&nbsp;・&nbsp;3-1-12&nbsp;・&nbsp;8-11-5&nbsp;・&nbsp;12-3-8</td>
    </tr>
</table>
<p class="mt10 ml8 lh20">
<img src="../images/arrow.png" alt="arrow"><b>出馬表</b>
</p>
<table class="raceDetail">
<tr>
    <th>枠</th>
    <th>馬番</th>
    <th bgcolor="#FFD700">予想</th>
    <th>馬名</th>
    <th>性齢</th>
    <th>負担重量</th>
    <th>騎手</th>
    <th>調教師</th>
</tr>
<tr>
   <td class="bgwhite"><b>1</b></td>
   <td>1</td>
   <td>5</td>
   <td>ドウデュース　　　</td>
   <td>牝4</td>
   <td>57.0kg</td>
   <td>川田将雅</td>
   <td>木村哲也</td>
</tr>
<tr>
   <td class="bgwhite"><b>1</b></td>
   <td>2</td>
   <td>12</td>
   <td>サトノダイヤモンド</td>
   <td>セ5</td>
   <td>55.0kg</td>
   <td>横山武史</td>
   <td>矢作芳人</td>
</tr>
<tr>
   <td class="bgblack2"><font color="#ffffff"><b>2</b></td>
   <td>3</td>
   <td>1</td>
   <td>イクイノックス　　</td>
   <td>牡10</td>
   <td>57.0kg</td>
   <td>戸崎圭太</td>
   <td>中内田充</td>
</tr>
<tr>
   <td class="bgblack2"><font color="#ffffff"><b>2</b></td>
   <td>4</td>
   <td>16</td>
   <td>リバティアイランド</td>
   <td>牝3</td>
   <td>55.0kg</td>
   <td>武豊　　</td>
   <td>友道康夫</td>
</tr>
<tr>
   <td class="bgred"><font color="#ffffff"><b>3</b></td>
   <td>5</td>
   <td>3</td>
   <td>タスティエーラ　　</td>
   <td>セ4</td>
   <td>57.0kg</td>
   <td>川田将雅</td>
   <td>木村哲也</td>
</tr>
<tr>
   <td class="bgred"><font color="#ffffff"><b>3</b></td>
   <td>6</td>
   <td>8</td>
   <td>ソールオリエンス　</td>
   <td>牡5</td>
   <td>55.0kg</td>
   <td>横山武史</td>
   <td>矢作芳人</td>
</tr>
<tr>
   <td class="bgblue"><font color="#ffffff"><b>4</b></td>
   <td>7</td>
   <td>10</td>
   <td>ジャスティンパレス</td>
   <td>牝10</td>
   <td>57.0kg</td>
   <td>戸崎圭太</td>
   <td>中内田充</td>
</tr>
<tr>
   <td class="bgblue"><font color="#ffffff"><b>4</b></td>
   <td>8</td>
   <td>2</td>
   <td>スターズオンアース</td>
   <td>セ3</td>
   <td>55.0kg</td>
   <td>武豊　　</td>
   <td>友道康夫</td>
</tr>
<tr>
   <td class="bgyellow"><b>5</b></td>
   <td>9</td>
   <td>14</td>
   <td>ドゥレッツァ　　　</td>
   <td>牡4</td>
   <td>57.0kg</td>
   <td>川田将雅</td>
   <td>木村哲也</td>
</tr>
<tr>
   <td class="bgyellow"><b>5</b></td>
   <td>10</td>
   <td>6</td>
   <td>シャフリヤール　　</td>
   <td>牝5</td>
   <td>55.0kg</td>
   <td>横山武史</td>
   <td>矢作芳人</td>
</tr>
<tr>
   <td class="bggreen"><font color="#ffffff"><b>6</b></td>
   <td>11</td>
   <td>4</td>
   <td>プログノーシス　　</td>
   <td>セ10</td>
   <td>57.0kg</td>
   <td>戸崎圭太</td>
   <td>中内田充</td>
</tr>
<tr>
   <td class="bggreen"><font color="#ffffff"><b>6</b></td>
   <td>12</td>
   <td>11</td>
   <td>ダノンベルーガ　　</td>
   <td>牡3</td>
   <td>55.0kg</td>
   <td>武豊　　</td>
   <td>友道康夫</td>
</tr>
<tr>
   <td class="bgorange"><b>7</b></td>
   <td>13</td>
   <td>9</td>
   <td>ジェラルディーナ　</td>
   <td>牝4</td>
   <td>57.0kg</td>
   <td>川田将雅</td>
   <td>木村哲也</td>
</tr>
<tr>
   <td class="bgorange"><b>7</b></td>
   <td>14</td>
   <td>15</td>
   <td>ヒシイグアス　　　</td>
   <td>セ5</td>
   <td>55.0kg</td>
   <td>横山武史</td>
   <td>矢作芳人</td>
</tr>
<tr>
   <td class="bgpink"><b>8</b></td>
   <td>15</td>
   <td>7</td>
   <td>ヴェラアズール　　</td>
   <td>牡10</td>
   <td>57.0kg</td>
   <td>戸崎圭太</td>
   <td>中内田充</td>
</tr>
<tr>
   <td class="bgpink"><b>8</b></td>
   <td>16</td>
   <td>13</td>
   <td>ウシュバテソーロ　</td>
   <td>牝3</td>
   <td>55.0kg</td>
   <td>武豊　　</td>
   <td>友道康夫</td>
</tr>
</table>
<table class="raceList">
    <tr>
        <td class="bgnabygreen"><a href="{SiteUrl}/expectation/20260106_nakayama_r1.html" title="1R">1R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r2.html" title="2R">2R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r3.html" title="3R">3R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r4.html" title="4R">4R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r5.html" title="5R">5R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r6.html" title="6R">6R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r7.html" title="7R">7R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r8.html" title="8R">8R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r9.html" title="9R">9R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r10.html" title="10R">10R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r11.html" title="11R">11R</a></td>
        <td class="bgnabyblue"><a href="{SiteUrl}/expectation/20260106_nakayama_r12.html" title="12R">12R</a></td>
    </tr>
</table>

<!--// maincol--></div>

<div id="subnav"><a href="{SiteUrl}/expectation"><img src="../images/links_expectation.png" width="200" height="50" alt="競馬予想">
<div id="subnavTitle"></div>
    <ul>
        <li><a href="{SiteUrl}/expectation/charge.html">競馬予想(有料版)</a></li>
        <li><a href="{SiteUrl}/expectation/free.html">競馬予想(一部無料版)</a></li>
        <li><a href="{SiteUrl}/expectation/database.html">競馬予想(過去分)</a></li>
        <li><a href="{SiteUrl}/expectation/hitlist.html">的中情報</a></li>
    </ul>
</div><!--// subnav-->

<div id="submenu_ad1">
    <script type="Text/javascript"><!--
    google_ad_client = "{AdClient}";
    /* 160x600, 作成済み 09/12/11 */
    google_ad_slot = "{SideSlot}";
    google_ad_width = 160;
    google_ad_height = 600;
    //-->
    </script>
    <script type="text/javascript"
    src="{AdLoader}">
    </script>
</div><!--// submenu_ad1-->
<div id="mainad">
<script type="text/javascript"><!--
google_ad_client = "{AdClient}";
/* 728x90, 作成済み 09/12/20 */
google_ad_slot = "{MainSlot}";
google_ad_width = 728;
google_ad_height = 90;
//-->
</script>
<script type="text/javascript"
src="{AdLoader}">
</script>
</div><!--// mainad-->

        </div><!--// container-->
    </div><!--// container_bk-->

    <div id="footer_bk">
        <div id="footer">
            <p class="{FooterClass}">┃<a href="{SiteUrl}/info/kiyaku.html">運営者・規約</a>┃<a href="{SiteUrl}/info/link.html">リンク</a>┃<a href="{SiteUrl}/info/links.html">相互リンク</a>┃<a href="mailto:{Contact}">お問い合わせ</a>┃<br />
            <br />{Rights}</p>
        </div><!--// footer-->
    </div><!--// footer_bk-->

</div><!--// wraptop-->

<!-- Google Analytics code -->
<script type="text/javascript">
var gaJsHost = (("https:" == document.location.protocol) ? "{GaSecure}" : "{GaPlain}");
document.write(unescape("%3Cscript src='" + gaJsHost + "ga.js' type='text/javascript'%3E%3C/script%3E"));
</script>
<script type="text/javascript">
try {
var pageTracker = _gat._getTracker("{GaAccount}");
pageTracker._trackPageview();
} catch(err) {}</script>
<!-- Google Analytics code -->

</body>
</html>)golden";

inline const char* const kPdfHeadGolden = R"golden(<!DOCTYPE html>

<html>
<head>
<meta charset="UTF-8">
<link rel="stylesheet" type="text/css" href="../css/common.css">
</head>
<body>

<div id="wraptop">
 <div id="header_bk">
  <div id="header">
  <h1>無料競馬予想｜中山｜1回中山2日｜{R}R</h1>
    <div id="logo">
     <a href="/"><img class="bdrad bdweb bdmoz" src="../images/logo.png" alt="競馬ヴォルカ" width="316" height="100"></a>
    </div><!--// logo-->
     <div id="globalnavi">
         <ul>
         <li><a href="{SiteUrl}/expectation" class="fS11" title="競馬予想">競馬予想</a></li>
         <li><a href="{SiteUrl}/game" class="fS11" title="競馬ゲーム">競馬ゲーム</a></li>
         <li><a href="{SiteUrl}/bet" class="fS10" title="馬券の買い方">馬券の買い方</a></li>
         <li><a href="{SiteUrl}/horse_race" class="fS11" title="競馬">競馬</a></li>
         <li><a href="{SiteUrl}/daxi" class="fS11" title="競馬理論">競馬理論</a></li>
         <li><a href="{SiteUrl}/horse" class="fS11" title="競走馬">競走馬</a></li>
         <li><a href="{SiteUrl}/jockey" class="fS11" title="騎手">騎手</a></li>
         <li><a href="{SiteUrl}/track" class="fS11" title="競馬場">競馬場</a></li>
         <li><a href="{SiteUrl}/state" class="fS11" title="馬場状態">馬場状態</a></li>
         </ul>
     </div><!--// globalnavi-->
   </div><!--// header-->
  </div><!--// header_bk-->

  <div id="container_bk" class="pb30">
   <div id="container">

<div id="pan"><a href="/">ホーム</a>&nbsp;/&nbsp;<a href="{SiteUrl}/expectation">競馬予想</a>&nbsp;/&nbsp;中山</div><!--// pan-->

<div id="maincol" class="clear">
<!-- 本文はここから始まっています -->
<h2 class="b f18"><img src="../images/subicon.png" align="left">無料競馬予想</h2>
<p class="mt10 ml8 lh20">
<b>2026年1月6日(火)</b>
</p>
<div id="yosounavi">
     <ul>
         <li><a href="{SiteUrl}/expectation/20260106_nakayama.html" class=""></a></li>
         <li><a href="{SiteUrl}/expectation/20260106_hanshin.html" class=""></a></li>
         <li><a href="{SiteUrl}/expectation/20260106_chukyo.html" class=""></a></li>
     </ul>
</div><!--// yosounavi-->
)golden";

inline const char* const kPdfBlockGolden = R"golden(<table class="raceList">
    <tr>
        <td class="{C1}"><a href="{SiteUrl}/expectation/20260106_nakayama_r1.html" title="1R">1R</a></td>
        <td class="{C2}"><a href="{SiteUrl}/expectation/20260106_nakayama_r2.html" title="2R">2R</a></td>
        <td class="{C3}"><a href="{SiteUrl}/expectation/20260106_nakayama_r3.html" title="3R">3R</a></td>
        <td class="{C4}"><a href="{SiteUrl}/expectation/20260106_nakayama_r4.html" title="4R">4R</a></td>
        <td class="{C5}"><a href="{SiteUrl}/expectation/20260106_nakayama_r5.html" title="5R">5R</a></td>
        <td class="{C6}"><a href="{SiteUrl}/expectation/20260106_nakayama_r6.html" title="6R">6R</a></td>
        <td class="{C7}"><a href="{SiteUrl}/expectation/20260106_nakayama_r7.html" title="7R">7R</a></td>
        <td class="{C8}"><a href="{SiteUrl}/expectation/20260106_nakayama_r8.html" title="8R">8R</a></td>
        <td class="{C9}"><a href="{SiteUrl}/expectation/20260106_nakayama_r9.html" title="9R">9R</a></td>
        <td class="{C10}"><a href="{SiteUrl}/expectation/20260106_nakayama_r10.html" title="10R">10R</a></td>
        <td class="{C11}"><a href="{SiteUrl}/expectation/20260106_nakayama_r11.html" title="11R">11R</a></td>
        <td class="{C12}"><a href="{SiteUrl}/expectation/20260106_nakayama_r12.html" title="12R">12R</a></td>
    </tr>
</table>

<p class="mt5 ml8 lh20">
<b>{R}R<br />
&nbsp;&nbsp;&nbsp;芝&nbsp;&nbsp;&nbsp;2000m&nbsp;&nbsp;&nbsp;発走&nbsp;09：50<br /><br />
<img src="../images/arrow.png" alt="arrow">予想・買い目</b>
</p>
<table class="yosouList">
    <tr>
        <th bgcolor="#DCDCDC">単勝・複勝</th>
        <td>出馬表の予想順位を参考にして下さい</td>
    </tr>
    <tr>
        <th bgcolor="#DCDCDC">馬連・馬単</th>
        <td>3-8&nbsp;・&nbsp;5-3&nbsp;・&nbsp;11-8&nbsp;・&nbsp;3-1&nbsp;・&nbsp;8-12&nbsp;・&nbsp;5-11</td>
    </tr>
    <tr>
        <th bgcolor="#DCDCDC">３連複・３連単</th>
        <td>3-8-5&nbsp;・&nbsp;3-11-8&nbsp;・&nbsp;8-5-1&nbsp;・&nbsp;5-3-11&nbsp;・&nbsp;3-1-12&nbsp;・&nbsp;8-11-5&nbsp;・&nbsp;12-3-8</td>
    </tr>
</table>
<p class="mt10 ml8 lh20">
<img src="../images/arrow.png" alt="arrow"><b>出馬表</b>
</p>
<table class="raceDetail">
<tr>
    <th>枠</th>
    <th>馬番</th>
    <th bgcolor="#FFD700">予想</th>
    <th>馬名</th>
    <th>性齢</th>
    <th>負担重量</th>
    <th>騎手</th>
    <th>調教師</th>
</tr>
<tr>
   <td class="bgwhite"><b>1</b></td>
   <td>1</td>
   <td>5</td>
   <td>ドウデュース　　　</td>
   <td>牝4</td>
   <td>57.0kg</td>
   <td>川田将雅</td>
   <td>木村哲也</td>
</tr>
<tr>
   <td class="bgwhite"><b>1</b></td>
   <td>2</td>
   <td>12</td>
   <td>サトノダイヤモンド</td>
   <td>セ5</td>
   <td>55.0kg</td>
   <td>横山武史</td>
   <td>矢作芳人</td>
</tr>
<tr>
   <td class="bgblack2"><font color="#ffffff"><b>2</b></td>
   <td>3</td>
   <td>1</td>
   <td>イクイノックス　　</td>
   <td>牡10</td>
   <td>57.0kg</td>
   <td>戸崎圭太</td>
   <td>中内田充</td>
</tr>
<tr>
   <td class="bgblack2"><font color="#ffffff"><b>2</b></td>
   <td>4</td>
   <td>16</td>
   <td>リバティアイランド</td>
   <td>牝3</td>
   <td>55.0kg</td>
   <td>武豊　　</td>
   <td>友道康夫</td>
</tr>
<tr>
   <td class="bgred"><font color="#ffffff"><b>3</b></td>
   <td>5</td>
   <td>3</td>
   <td>タスティエーラ　　</td>
   <td>セ4</td>
   <td>57.0kg</td>
   <td>川田将雅</td>
   <td>木村哲也</td>
</tr>
<tr>
   <td class="bgred"><font color="#ffffff"><b>3</b></td>
   <td>6</td>
   <td>8</td>
   <td>ソールオリエンス　</td>
   <td>牡5</td>
   <td>55.0kg</td>
   <td>横山武史</td>
   <td>矢作芳人</td>
</tr>
<tr>
   <td class="bgblue"><font color="#ffffff"><b>4</b></td>
   <td>7</td>
   <td>10</td>
   <td>ジャスティンパレス</td>
   <td>牝10</td>
   <td>57.0kg</td>
   <td>戸崎圭太</td>
   <td>中内田充</td>
</tr>
<tr>
   <td class="bgblue"><font color="#ffffff"><b>4</b></td>
   <td>8</td>
   <td>2</td>
   <td>スターズオンアース</td>
   <td>セ3</td>
   <td>55.0kg</td>
   <td>武豊　　</td>
   <td>友道康夫</td>
</tr>
<tr>
   <td class="bgyellow"><b>5</b></td>
   <td>9</td>
   <td>14</td>
   <td>ドゥレッツァ　　　</td>
   <td>牡4</td>
   <td>57.0kg</td>
   <td>川田将雅</td>
   <td>木村哲也</td>
</tr>
<tr>
   <td class="bgyellow"><b>5</b></td>
   <td>10</td>
   <td>6</td>
   <td>シャフリヤール　　</td>
   <td>牝5</td>
   <td>55.0kg</td>
   <td>横山武史</td>
   <td>矢作芳人</td>
</tr>
<tr>
   <td class="bggreen"><font color="#ffffff"><b>6</b></td>
   <td>11</td>
   <td>4</td>
   <td>プログノーシス　　</td>
   <td>セ10</td>
   <td>57.0kg</td>
   <td>戸崎圭太</td>
   <td>中内田充</td>
</tr>
<tr>
   <td class="bggreen"><font color="#ffffff"><b>6</b></td>
   <td>12</td>
   <td>11</td>
   <td>ダノンベルーガ　　</td>
   <td>牡3</td>
   <td>55.0kg</td>
   <td>武豊　　</td>
   <td>友道康夫</td>
</tr>
<tr>
   <td class="bgorange"><b>7</b></td>
   <td>13</td>
   <td>9</td>
   <td>ジェラルディーナ　</td>
   <td>牝4</td>
   <td>57.0kg</td>
   <td>川田将雅</td>
   <td>木村哲也</td>
</tr>
<tr>
   <td class="bgorange"><b>7</b></td>
   <td>14</td>
   <td>15</td>
   <td>ヒシイグアス　　　</td>
   <td>セ5</td>
   <td>55.0kg</td>
   <td>横山武史</td>
   <td>矢作芳人</td>
</tr>
<tr>
   <td class="bgpink"><b>8</b></td>
   <td>15</td>
   <td>7</td>
   <td>ヴェラアズール　　</td>
   <td>牡10</td>
   <td>57.0kg</td>
   <td>戸崎圭太</td>
   <td>中内田充</td>
</tr>
<tr>
   <td class="bgpink"><b>8</b></td>
   <td>16</td>
   <td>13</td>
   <td>ウシュバテソーロ　</td>
   <td>牝3</td>
   <td>55.0kg</td>
   <td>武豊　　</td>
   <td>友道康夫</td>
</tr>
</table>)golden";

inline const char* const kPdfFootGolden = R"golden(<!--// maincol--></div>

        </div><!--// container-->
    </div><!--// container_bk-->

    <div id="footer_bk">
        <div id="footer">
            <p class="{FooterClass}">┃<a href="{SiteUrl}/info/kiyaku.html">運営者・規約</a>┃<a href="{SiteUrl}/info/link.html">リンク</a>┃<a href="{SiteUrl}/info/links.html">相互リンク</a>┃<a href="mailto:{Contact}">お問い合わせ</a>┃<br />
            <br />{Rights}</p>
        </div><!--// footer-->
    </div><!--// footer_bk-->

</div><!--// wraptop-->

</body>
</html>)golden";

}  // namespace kov::testing
